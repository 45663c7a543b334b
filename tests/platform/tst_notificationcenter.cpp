/*
 * Checks how NotificationCenter delivers posts: an observer given an object hears only posts of
 * its name for that object, one given null hears every post of its name, and an observer stops
 * hearing once its context object is destroyed.
 */
#include "TestEnvironment.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using platform::NotificationCenter;

class NotificationCenterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void observersHearTheirNameAndObject()
    {
        NotificationCenter center;
        // Only the addresses of sender and other matter; the two ints are distinct objects even
        // with equal values.
        const int sender = 0;
        const int other = 0;
        QList<const void *> ofSender;
        int ofAny = 0;
        QObject context;
        center.observe(u"updated"_s, &sender, &context, [&](const void *object) { ofSender.append(object); });
        center.observe(u"updated"_s, nullptr, &context, [&](const void *) { ++ofAny; });
        center.post(u"updated"_s, &sender);
        center.post(u"updated"_s, &other);
        center.post(u"removed"_s, &sender);
        QCOMPARE(ofSender, QList<const void *>{&sender});
        // Both "updated" posts reach the null observer, while the "removed" post reaches neither.
        QCOMPARE(ofAny, 2);
    }

    void anObserverGoesWithItsContext()
    {
        NotificationCenter center;
        int calls = 0;
        {
            QObject context;
            center.observe(u"updated"_s, nullptr, &context, [&](const void *) { ++calls; });
            center.post(u"updated"_s);
        }
        // The context was destroyed at the block's end, so this post reaches no one and calls
        // stays 1.
        center.post(u"updated"_s);
        QCOMPARE(calls, 1);
    }
};

APP_TEST_MAIN(NotificationCenterTest)
#include "tst_notificationcenter.moc"
