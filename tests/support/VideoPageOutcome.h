#pragma once

#include "listkit/records/Video.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QtTest>
#include <memory>
#include <optional>

// What a video client handed back for one request. The test records the completion into it and
// waits for that single call.
struct VideoPageOutcome
{
    int calls = 0;
    bool success = false;
    std::optional<QString> nextPageToken; // YouTube's paging
    bool hasMore = false;                 // Vimeo's paging
    QList<std::shared_ptr<Video>> videos;
    bool onMainThread = false;

    void record(bool succeeded, const QList<std::shared_ptr<Video>> &list)
    {
        ++calls;
        success = succeeded;
        videos = list;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }

    // Waits for the completion, then lets whatever was queued behind it run, so that a second
    // call would be counted.
    void awaitCompletion()
    {
        QTRY_COMPARE(calls, 1);
        QCoreApplication::processEvents();
    }

    // One call, on the main thread: a failure with nothing listed and no further page.
    void verifyFailure() const
    {
        QCOMPARE(calls, 1);
        QVERIFY(!success);
        QCOMPARE(nextPageToken, std::nullopt);
        QVERIFY(!hasMore);
        QVERIFY(videos.isEmpty());
        QVERIFY(onMainThread);
    }
};
