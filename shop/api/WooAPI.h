#pragma once

#include "platform/network/HttpClient.h"
#include "platform/network/JsonPageRequest.h"
#include "platform/network/RequestLimits.h"
#include "shop/api/WooParameters.h"
#include "shop/api/WooRequestType.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QObject;

// The shop's client of the WooCommerce REST API (version 3) of one site: authenticated GET
// requests whose JSON answers become shop records (each record type's fromJson). Every completion
// runs once, on the main thread, in a later turn, and is dropped when its context is gone. A
// request under way holds nothing of the client, so dropping the client neither ends nor breaks it.
class WooAPI
{
public:
    template <typename Record>
    using ObjectCompletion =
        std::function<void(bool success, const std::shared_ptr<Record> &record, const std::optional<QString> &error)>;
    template <typename Record>
    using ArrayCompletion =
        std::function<void(bool success, const std::optional<QList<std::shared_ptr<Record>>> &records,
                           const std::optional<QString> &error)>;
    using TokenCompletion =
        std::function<void(bool success, const std::optional<QString> &token, const std::optional<QString> &error)>;
    using LoginCompletion = std::function<void(bool success, const std::optional<QString> &error)>;

    static constexpr int idleTimeoutMs = 20000;
    static constexpr int requestTimeoutMs = 60000;

    WooAPI(const QUrl &siteURL, const QString &consumerKey, const QString &consumerSecret);

    const QString &consumerKey() const { return m_consumerKey; }
    const QString &consumerSecret() const { return m_consumerSecret; }
    const QUrl &siteURL() const { return m_siteURL; }

    // The limits of each request sent from now on; tests shorten them.
    void setLimits(platform::RequestLimits limits) { m_limits = limits; }

    // The address of the GET request for kind: "wp-json/wc/v3/" and the kind's path resolved
    // against the site (RFC 3986), then after the path's own query the parameters, then
    // "consumer_key" and "consumer_secret". A parameter with an empty name is left out; one with an
    // empty value is sent. Names and values are percent-encoded as query values ("," stays).
    QUrl buildRequest(const WooRequestType &kind, const WooParameters &parameters) const;

    // One record: fails with "Could not parse JSON into [String : Any]" unless the answer is a JSON
    // object, and with the answer's "message" (or its status) when its status is 400 or above.
    // Sends only the two keys. Logs nothing.
    template <typename Record>
    void getObject(const WooRequestType &kind, QObject *context, ObjectCompletion<Record> completion) const
    {
        fetchObject(kind, context,
                    [completion = std::move(completion)](const std::optional<QJsonObject> &object,
                                                         const QString &error) {
                        if (!object) {
                            completion(false, nullptr, error);
                            return;
                        }
                        completion(true, std::make_shared<Record>(Record::fromJson(*object)), std::nullopt);
                    });
    }

    // A list of records: fails with "Response returned unsuccessful" when no JSON came, with "JSON
    // error: could not parse into array of dictionaries." when it is no array of objects, and with
    // the answer's "message" (or its status) when its status is 400 or above; each failure is
    // logged. An empty array is an empty list. The records are mapped on the background pool.
    template <typename Record>
    void getArray(const WooRequestType &kind, const WooParameters &parameters, QObject *context,
                  ArrayCompletion<Record> completion) const
    {
        using Records = QList<std::shared_ptr<Record>>;
        listRequest(kind, parameters)
            .send<Records>(context, &recordsIn<Record>,
                           [secrets = keyTexts(), completion = std::move(completion)](
                               std::optional<Records> records, const platform::PageFailure &failure) {
                               if (records)
                                   completion(true, records, std::nullopt);
                               else
                                   completion(false, std::nullopt, toldListFailure(failure, secrets));
                           });
    }

    // The records of a list answer as getArray maps them; none unless it is an array of objects.
    template <typename Record>
    static std::optional<QList<std::shared_ptr<Record>>> recordsIn(const QJsonValue &answer)
    {
        if (!isArrayOfObjects(answer))
            return std::nullopt;
        const QJsonArray array = answer.toArray();
        QList<std::shared_ptr<Record>> records;
        records.reserve(array.size());
        for (const QJsonValue element : array)
            records.append(std::make_shared<Record>(Record::fromJson(element.toObject())));
        return records;
    }

    // requestToken, then completion once the token is stored.
    void login(const QString &username, const QString &password, QObject *context, LoginCompletion completion) const;
    // Records username in the shared session, posts the form "username", "password" to the token
    // address (setting shopTokenUrl) and stores the "token" text of the answer. Fails with "Failed
    // to get token", the stored token untouched, on any other answer, and at once, sending nothing,
    // when the token address is neither https nor http to this machine.
    void requestToken(const QString &username, const QString &password, QObject *context,
                      TokenCompletion completion) const;
    // Forgets the stored token and the shared session's user name. Sends nothing.
    void logout() const;
    // The stored token (none when there is none) and writing it (none removes it).
    void storedToken(QObject *context, std::function<void(const std::optional<QString> &token)> completion) const;
    void setStoredToken(const std::optional<QString> &token, QObject *context,
                        std::function<void(bool stored)> completion) const;

    static QString objectFailureText();
    static QString arrayFailureText();
    static QString arrayJsonErrorText();
    static QString tokenFailureText();
    // The server gave a token, but this device could not keep it (a full disk): the login fails.
    static QString tokenNotStoredText();

private:
    void fetchObject(const WooRequestType &kind, QObject *context,
                     std::function<void(const std::optional<QJsonObject> &object, const QString &error)> done) const;
    // The GET of a list: quiet as it goes, as the shop reads any answer below 400, and telling its
    // failures in the shop's own words (toldListFailure).
    platform::JsonPageRequest listRequest(const WooRequestType &kind, const WooParameters &parameters) const;
    // The keys as they may come back in an answer, to be masked on the console.
    QStringList keyTexts() const;
    // Logs why a list did not come and gives its completion's error text.
    static QString toldListFailure(const platform::PageFailure &failure, const QStringList &secrets);
    static bool isArrayOfObjects(const QJsonValue &json);

    QString m_consumerKey;
    QString m_consumerSecret;
    QUrl m_siteURL;
    platform::RequestLimits m_limits{idleTimeoutMs, requestTimeoutMs};
};
