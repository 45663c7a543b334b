#pragma once

#include "platform/ui/VelocityTracker.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace platform {

class GestureEventRouter;
class GestureRecognizerDelegate;

// Watches the touches (mouse presses and drags, or touch-screen touches) that land in its view
// or any view inside it and turns them into a gesture. actionTriggered fires on every state
// change that a client acts on (began, changed, ended, cancelled). Once a recogniser has begun,
// the touched view gets no more of the sequence (its press is cancelled) and recognisers that may
// not run together with it fail.
class GestureRecognizer : public QObject
{
    Q_OBJECT

public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };

    explicit GestureRecognizer(QObject *parent = nullptr);
    ~GestureRecognizer() override;

    // A recogniser belongs to the last view it was attached to.
    void attachTo(QWidget *view);
    void detach();
    QWidget *view() const { return m_view; }

    State state() const { return m_state; }
    // Subclasses move the state; Began asks the delegate first (see begin()).
    void setState(State state);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Whether the touched view loses the sequence once this recogniser has begun.
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }

    GestureRecognizerDelegate *delegate() const { return m_delegate; }
    void setDelegate(GestureRecognizerDelegate *delegate) { m_delegate = delegate; }

    // The current touch, in the coordinates of the given view (the recogniser's own when null).
    QPointF locationInView(const QWidget *view = nullptr) const;
    bool isTracking() const { return m_tracking; }

Q_SIGNALS:
    void actionTriggered(platform::GestureRecognizer *recognizer);

protected:
    virtual void touchesBegan(const TouchSample &sample);
    virtual void touchesMoved(const TouchSample &sample);
    virtual void touchesEnded(const TouchSample &sample);
    virtual void touchesCancelled();
    // Back to Possible when a sequence is over.
    virtual void reset();

    // Asks the delegate and moves to newState (Began, or Ended for a one-shot gesture); fails
    // instead when the delegate refuses. Returns whether it began.
    bool begin(State newState = State::Began);

    // The first and the latest points of the sequence, in global coordinates, and its speed.
    const TouchSample &firstSample() const { return m_first; }
    const TouchSample &lastSample() const { return m_recent.last(); }
    QPointF recentVelocity() const { return m_recent.velocity(); }

private:
    friend class GestureEventRouter;
    void record(const TouchSample &sample, bool first);

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    GestureRecognizerDelegate *m_delegate = nullptr;
    bool m_tracking = false;
    TouchSample m_first;
    VelocityTracker m_recent;
};

} // namespace platform
