/*
 * Routes pointer events across the whole application to gesture recognisers. A single router, made
 * on first use, filters the application's events once the first recogniser attaches. On a press or
 * touch begin it picks the enabled recognisers whose view is the touched widget or one of its
 * ancestors, innermost first, and feeds them the sequence's samples until release, end or cancel;
 * then all are reset. When one begins, it fails running rivals that no delegate lets run
 * alongside, and it may cancel the touched widget's own handling, after which the widgets no
 * longer see the sequence's moves and release. Recognisers are held through QPointer, so deleted
 * ones drop out of each pass.
 */
#include "platform/ui/GestureEventRouter.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GestureRecognizerDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

namespace platform {

namespace {

bool mayRunTogether(GestureRecognizer *a, GestureRecognizer *b)
{
    // One delegate's consent is enough; a recogniser without a delegate gives none.
    return (a->delegate() && a->delegate()->gestureRecognizerShouldRecognizeSimultaneously(a, b))
           || (b->delegate() && b->delegate()->gestureRecognizerShouldRecognizeSimultaneously(b, a));
}

bool isRunning(GestureRecognizer::State state)
{
    // Possible counts as running, so recognisers that have not yet begun still receive samples;
    // every other state does not.
    return state == GestureRecognizer::State::Possible || state == GestureRecognizer::State::Began
           || state == GestureRecognizer::State::Changed;
}

} // namespace

GestureEventRouter::GestureEventRouter(QObject *parent)
    : QObject(parent)
{
}

GestureEventRouter &GestureEventRouter::instance()
{
    // Made on the first call, with no parent, and never deleted.
    static GestureEventRouter *router = new GestureEventRouter;
    return *router;
}

void GestureEventRouter::attach(GestureRecognizer *recognizer)
{
    // Attaching the same recogniser again does nothing.
    if (!m_attached.contains(recognizer))
        m_attached.append(recognizer);
    // The filter is installed once; if no application exists yet at the first attach, a later
    // attach installs it.
    static bool installed = false;
    if (!installed && qApp) {
        qApp->installEventFilter(this);
        installed = true;
    }
}

void GestureEventRouter::detach(GestureRecognizer *recognizer)
{
    m_attached.removeAll(recognizer);
    // Dropping the recogniser from the participants mid-sequence stops it from getting further
    // samples.
    m_participants.removeAll(recognizer);
}

QList<GestureRecognizer *> GestureEventRouter::liveParticipants() const
{
    QList<GestureRecognizer *> live;
    for (const auto &recognizer : m_participants) {
        if (recognizer)
            live.append(recognizer);
    }
    return live;
}

void GestureEventRouter::recognizerDidBegin(GestureRecognizer *recognizer)
{
    for (GestureRecognizer *other : liveParticipants()) {
        // A rival is cancelled first and then forced to Failed only if cancelling left it running.
        if (other != recognizer && isRunning(other->state()) && !mayRunTogether(recognizer, other)) {
            other->touchesCancelled();
            // touchesCancelled may already have moved the recogniser out of a running state, which
            // must not be overwritten.
            if (isRunning(other->state()))
                other->setState(GestureRecognizer::State::Failed);
        }
    }
    if (recognizer->cancelsTouchesInView())
        cancelTouchedView();
}

void GestureEventRouter::cancelTouchedView()
{
    // The touched view is cancelled at most once per sequence, however many recognisers begin.
    if (m_touchedViewCancelled || !m_touched)
        return;
    m_touchedViewCancelled = true;
    // While this flag is set the filter ignores the made-up event, so it is not taken as the end
    // of the sequence.
    m_sendingCancel = true;
    if (m_touchScreen) {
        QTouchEvent cancel(QEvent::TouchCancel);
        QApplication::sendEvent(m_touched, &cancel);
    } else {
        // Widgets know no cancelled press: a release far outside any view ends it without a click.
        const QPointF nowhere(-1e6, -1e6);
        // No buttons remain held after this release, which matches a real release of the left
        // button.
        QMouseEvent release(QEvent::MouseButtonRelease, nowhere, nowhere, nowhere, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(m_touched, &release);
    }
    m_sendingCancel = false;
}

bool GestureEventRouter::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type is read before the object: an application-wide filter also sees events
    // for objects that are being torn down.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        break;
    default:
        return false;
    }
    // Events for non-widgets, and the router's own cancel event, pass untouched.
    if (m_sendingCancel || !watched->isWidgetType())
        return false;
    auto *pointer = static_cast<QPointerEvent *>(event);
    // A pointer event without points has no position to sample.
    if (pointer->pointCount() == 0)
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    const EventKey key{int(event->type()), pointer->timestamp(), pointer->point(0).globalPosition()};
    // An unaccepted event is delivered again to each parent widget, and the filter sees each
    // delivery; the same type, timestamp and global position, with a receiver that is an ancestor
    // of the last one, mark a repeat, which gets the same answer without feeding the recognisers
    // twice.
    if (key == m_lastEvent && m_lastReceiver && receiver->isAncestorOf(m_lastReceiver))
        return m_lastVerdict;
    m_lastEvent = key;
    m_lastReceiver = receiver;
    m_lastVerdict = route(receiver, event);
    return m_lastVerdict;
}

bool GestureEventRouter::route(QWidget *receiver, QEvent *event)
{
    auto *pointer = static_cast<QPointerEvent *>(event);
    const TouchSample sample = TouchSample::of(*pointer);
    const bool touchScreen = event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate
                             || event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    if (!touchScreen) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // A touch the view did not take comes again as mouse events: the sequence goes on with them.
        if (m_active && m_touchScreen) {
            // The synthesised press hands the sequence over to mouse events, so later moves and
            // the release drive it and a cancel sends a mouse release; this event itself is not
            // routed.
            if (event->type() == QEvent::MouseButtonPress)
                m_touchScreen = false;
            return false;
        }
        // Only the left button starts or ends a sequence, and moves count only while it is held.
        if (mouse->button() != Qt::LeftButton && event->type() != QEvent::MouseMove)
            return false;
        if (event->type() == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton))
            return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // A press during an active sequence is ignored, and a press is never consumed.
        if (!m_active)
            begin(receiver, sample, touchScreen);
        return false;
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
        if (!m_active)
            return false;
        move(sample);
        // Once the touched view is cancelled, every further move is withheld from the widgets.
        return m_touchedViewCancelled;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd: {
        if (!m_active)
            return false;
        end(sample);
        // Read before finishSequence clears the flag, so the release is still withheld from a
        // cancelled view.
        const bool cancelled = m_touchedViewCancelled;
        finishSequence();
        return cancelled;
    }
    case QEvent::TouchCancel:
        if (m_active) {
            // The system's cancel ends every running recogniser and the sequence, and is still
            // passed on.
            cancelAll();
            finishSequence();
        }
        return false;
    default:
        return false;
    }
}

void GestureEventRouter::begin(QWidget *receiver, const TouchSample &sample, bool touchScreen)
{
    m_participants.clear();
    for (const auto &recognizer : m_attached) {
        QWidget *view = recognizer ? recognizer->view() : nullptr;
        // Participants are chosen afresh for each sequence; disabled recognisers and those without
        // a view are left out.
        if (view && recognizer->isEnabled() && (view == receiver || view->isAncestorOf(receiver)))
            m_participants.append(recognizer);
    }
    // With no participant the sequence never becomes active, so its moves and release pass
    // untouched.
    if (m_participants.isEmpty())
        return;
    // Like touches, recognisers of the innermost view hear of a sequence first.
    auto depth = [receiver](const QPointer<GestureRecognizer> &recognizer) {
        int hops = 0;
        for (QWidget *w = receiver; w && w != recognizer->view(); w = w->parentWidget())
            ++hops;
        return hops;
    };
    // Depth counts the hops from the receiver up to a recogniser's view: for a button in a toolbar
    // in a window, a recogniser on the button scores 0, on the toolbar 1 and on the window 2. The
    // stable sort keeps attach order among equal depths.
    std::stable_sort(m_participants.begin(), m_participants.end(),
                     [&depth](const auto &a, const auto &b) { return depth(a) < depth(b); });
    m_active = true;
    m_touchScreen = touchScreen;
    m_touched = receiver;
    m_touchedViewCancelled = false;
    // Each participant is reset before it hears of the sequence, so state left from an earlier one
    // cannot leak in.
    for (GestureRecognizer *recognizer : liveParticipants()) {
        recognizer->reset();
        recognizer->record(sample, true);
        recognizer->touchesBegan(sample);
    }
}

void GestureEventRouter::move(const TouchSample &sample)
{
    for (GestureRecognizer *recognizer : liveParticipants()) {
        // Recognisers that have ended, failed or been cancelled stop receiving samples.
        if (!isRunning(recognizer->state()))
            continue;
        recognizer->record(sample, false);
        recognizer->touchesMoved(sample);
    }
}

void GestureEventRouter::end(const TouchSample &sample)
{
    for (GestureRecognizer *recognizer : liveParticipants()) {
        if (!isRunning(recognizer->state()))
            continue;
        recognizer->record(sample, false);
        recognizer->touchesEnded(sample);
    }
}

void GestureEventRouter::cancelAll()
{
    for (GestureRecognizer *recognizer : liveParticipants()) {
        if (isRunning(recognizer->state()))
            recognizer->touchesCancelled();
    }
}

void GestureEventRouter::finishSequence()
{
    // Every live participant is reset, whether it succeeded or failed, and the router is ready for
    // the next press.
    for (GestureRecognizer *recognizer : liveParticipants())
        recognizer->reset();
    m_participants.clear();
    m_active = false;
    m_touched = nullptr;
    m_touchedViewCancelled = false;
}

} // namespace platform
