/*
 * Keeps a recogniser's view, state and recorded touches, and registers it with the router so the
 * router can feed it samples through record() and the touches* hooks. Subclasses move the state
 * through setState() or begin(). begin() asks the delegate, then tells the router, which fails
 * rivals and cancels the touched view, and only then changes this recogniser's own state.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/GestureEventRouter.h"
#include "platform/ui/GestureRecognizerDelegate.h"

#include <QWidget>

namespace platform {

GestureRecognizer::GestureRecognizer(QObject *parent)
    : QObject(parent)
{
}

GestureRecognizer::~GestureRecognizer()
{
    // Takes the recogniser out of the router's lists before it is destroyed.
    GestureEventRouter::instance().detach(this);
}

void GestureRecognizer::attachTo(QWidget *view)
{
    m_view = view;
    // A null view means detach: the recogniser stays registered with the router only while it has
    // a view.
    if (view)
        GestureEventRouter::instance().attach(this);
    else
        detach();
}

void GestureRecognizer::detach()
{
    m_view = nullptr;
    GestureEventRouter::instance().detach(this);
}

void GestureRecognizer::setState(State state)
{
    // A repeated Changed still passes, so each move of a running gesture fires the action again;
    // any other repeated state is ignored.
    if (state == m_state && state != State::Changed)
        return;
    m_state = state;
    // Possible and Failed change the state silently; only the states a client acts on fire
    // actionTriggered.
    if (state == State::Began || state == State::Changed || state == State::Ended || state == State::Cancelled)
        Q_EMIT actionTriggered(this);
}

bool GestureRecognizer::begin(State newState)
{
    // With no delegate, the gesture may always begin.
    if (m_delegate && !m_delegate->gestureRecognizerShouldBegin(this)) {
        setState(State::Failed);
        return false;
    }
    // Others learn first, so that a losing recogniser fails before this one's action runs.
    GestureEventRouter::instance().recognizerDidBegin(this);
    setState(newState);
    return true;
}

QPointF GestureRecognizer::locationInView(const QWidget *view) const
{
    const QWidget *target = view ? view : m_view.data();
    // Before any sample has been recorded, the location is the origin.
    if (m_recent.isEmpty())
        return {};
    const QPointF global = m_recent.last().globalPosition;
    // With neither a given view nor an own view, the global point is returned as it is.
    return target ? target->mapFromGlobal(global) : global;
}

void GestureRecognizer::touchesBegan(const TouchSample &sample)
{
    Q_UNUSED(sample)
}

void GestureRecognizer::touchesMoved(const TouchSample &sample)
{
    Q_UNUSED(sample)
}

void GestureRecognizer::touchesEnded(const TouchSample &sample)
{
    Q_UNUSED(sample)
}

void GestureRecognizer::touchesCancelled()
{
    // A running gesture ends as Cancelled and one that never began fails; Ended, Cancelled and
    // Failed stay as they are.
    if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    else if (m_state == State::Possible)
        setState(State::Failed);
}

void GestureRecognizer::reset()
{
    m_state = State::Possible;
    m_tracking = false;
    // m_first is kept here; record() overwrites it with the next sequence's first sample.
    m_recent.reset();
}

void GestureRecognizer::record(const TouchSample &sample, bool first)
{
    // The first sample restarts the velocity history, so speed from an earlier sequence does not
    // carry over.
    if (first) {
        m_tracking = true;
        m_first = sample;
        m_recent.reset();
    }
    m_recent.add(sample);
}

} // namespace platform
