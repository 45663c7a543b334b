#pragma once

#include "platform/foundation/Queues.h"
#include "shop/api/WooAPI.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// The shop session: the one REST client every shop request goes through, and the user name of the
// latest login attempt. Each shop grid that loads starts a new one, which replaces the shared one.
class WooOS
{
public:
    // The session every shop request uses; none until a shop grid has started one, and none after
    // a start with an address that is not secure.
    static inline std::shared_ptr<WooOS> shared;

    std::shared_ptr<WooAPI> api;
    std::optional<QString> username;

    // Makes a session with a client for the shop at siteURL and makes it the shared one, dropping the
    // previous one (requests under way go on). A site address that is neither https nor http to this
    // machine gives no session: the keys would cross the network in clear.
    static std::shared_ptr<WooOS> start(const QUrl &siteURL, const QString &consumerKey, const QString &consumerSecret);
    // As start, with the shop settings shopSiteUrl, shopConsumerKey and shopConsumerSecret.
    static std::shared_ptr<WooOS> startWithSettings();

    static QString noSessionText() { return QStringLiteral("No shop session."); }

    // getObject and getArray of the shared session's client; without a session they fail with
    // noSessionText() in a later turn.
    template <typename Record>
    static void getObject(const WooRequestType &kind, QObject *context, WooAPI::ObjectCompletion<Record> completion)
    {
        if (const std::shared_ptr<WooAPI> client = sharedApi())
            client->getObject<Record>(kind, context, std::move(completion));
        else
            platform::runOnMain(context, [completion] { completion(false, nullptr, noSessionText()); });
    }

    template <typename Record>
    static void getArray(const WooRequestType &kind, const WooParameters &parameters, QObject *context,
                         WooAPI::ArrayCompletion<Record> completion)
    {
        if (const std::shared_ptr<WooAPI> client = sharedApi())
            client->getArray<Record>(kind, parameters, context, std::move(completion));
        else
            platform::runOnMain(context, [completion] { completion(false, std::nullopt, noSessionText()); });
    }

    // A failure of a list fetch that sends nothing, reported in a later turn.
    template <typename Record>
    static void failArray(QObject *context, const QString &error, WooAPI::ArrayCompletion<Record> completion)
    {
        platform::runOnMain(context, [completion, error] { completion(false, std::nullopt, error); });
    }

    static std::shared_ptr<WooAPI> sharedApi() { return shared ? shared->api : nullptr; }

private:
    WooOS() = default;
};
