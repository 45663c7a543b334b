#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace platform {

class GestureRecognizer;
struct TouchSample;

// Hands every touch sequence (left mouse button or touch screen) to the recognisers attached to
// the touched view or any view around it, settles which of them may run together, and takes the
// rest of the sequence away from the touched view once one has begun.
class GestureEventRouter : public QObject
{
    Q_OBJECT

public:
    static GestureEventRouter &instance();

    void attach(GestureRecognizer *recognizer);
    void detach(GestureRecognizer *recognizer);
    // A recogniser has begun (or ended, for a one-shot gesture): others fail unless either side
    // allows both, and the touched view loses the sequence.
    void recognizerDidBegin(GestureRecognizer *recognizer);
    // The widget that received the sequence's first touch.
    QWidget *touchedView() const { return m_touched; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GestureEventRouter(QObject *parent = nullptr);
    bool route(QWidget *receiver, QEvent *event);
    void begin(QWidget *receiver, const TouchSample &sample, bool touchScreen);
    void move(const TouchSample &sample);
    void end(const TouchSample &sample);
    void cancelAll();
    void finishSequence();
    void cancelTouchedView();
    QList<GestureRecognizer *> liveParticipants() const;

    QList<QPointer<GestureRecognizer>> m_attached;
    QList<QPointer<GestureRecognizer>> m_participants;
    QPointer<QWidget> m_touched;
    bool m_active = false;
    bool m_touchScreen = false;
    bool m_touchedViewCancelled = false;
    bool m_sendingCancel = false;
    // The same event reaches each parent of an ignoring widget as a copy: handle it once.
    struct EventKey
    {
        int type = 0;
        quint64 timestamp = 0;
        QPointF globalPosition;
        bool operator==(const EventKey &other) const
        {
            return type == other.type && timestamp == other.timestamp && globalPosition == other.globalPosition;
        }
    };
    EventKey m_lastEvent;
    QPointer<QWidget> m_lastReceiver;
    bool m_lastVerdict = false;
};

} // namespace platform
