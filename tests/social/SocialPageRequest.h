#pragma once

#include "social/model/SocialClient.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QtTest>
#include <memory>

// What one page request through SocialClient gave.
struct SocialPageOutcome
{
    int calls = 0;
    bool success = false;
    std::optional<SocialItems> items;
    std::optional<QString> nextPageToken;
    bool onMainThread = true;
};

// Sends page requests through SocialClient for a test and keeps every outcome to the end of the
// run, so that a late second completion would still be counted.
class SocialPageRequests
{
public:
    explicit SocialPageRequests(QObject *context)
        : m_context(context)
    {
    }

    // Waits for the first completion.
    std::shared_ptr<SocialPageOutcome> fetch(std::shared_ptr<const SocialProvider> provider, const QString &identifier,
                                             const std::optional<QString> &key, SocialRequestParams &params)
    {
        auto outcome = std::make_shared<SocialPageOutcome>();
        m_outcomes.append(outcome);
        SocialClient().requestItems(identifier, key, params, std::move(provider), m_context,
                                    [outcome](bool success, const std::optional<SocialItems> &items,
                                              const std::optional<QString> &nextPageToken) {
                                        ++outcome->calls;
                                        outcome->success = success;
                                        outcome->items = items;
                                        outcome->nextPageToken = nextPageToken;
                                        outcome->onMainThread = outcome->onMainThread
                                                                && QThread::currentThread()
                                                                       == QCoreApplication::instance()->thread();
                                    });
        [&] { QTRY_COMPARE(outcome->calls, 1); }();
        return outcome;
    }

    // Every completion ran once, on the main thread.
    void verifyEachCompletedOnce() const
    {
        for (const auto &outcome : m_outcomes) {
            QCOMPARE(outcome->calls, 1);
            QVERIFY(outcome->onMainThread);
        }
    }

private:
    QObject *m_context;
    QList<std::shared_ptr<SocialPageOutcome>> m_outcomes;
};

// Fails the current test when a console line holds one of the secrets.
inline void verifyNoLineHolds(const QStringList &lines, const QStringList &secrets)
{
    for (const QString &line : lines) {
        for (const QString &secret : secrets)
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}
