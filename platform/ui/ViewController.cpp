/*
 * Implements a screen's lifecycle: lazy view creation, appearance and layout hooks driven by an
 * event filter on the view, parent–child containment, modal presentation over the window, segues
 * and status bar style resolution. The event filter is the hub: Show and Hide change the appeared
 * state, and Show and Resize also re-place any presented screen. Presenting makes the presented
 * screen a QObject child and marks its view as an overlay, which the destructor then deletes.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace platform {

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    // Removes this entry from the parent's list while this object is still whole.
    if (m_parent)
        m_parent->m_children.removeAll(this);
    // Child screens go first: deleting the view below hides theirs, and their disappear hooks must
    // not reach a container that is already half destroyed.
    qDeleteAll(findChildren<ViewController *>(Qt::FindDirectChildrenOnly));
    // The view belongs to whichever widget holds it; a view without a parent widget is ours, and
    // so is a presented screen's view, which only borrows the window as its parent.
    if (m_view && (m_viewIsOverlay || !m_view->parentWidget()))
        delete m_view.data();
}

QWidget *ViewController::view()
{
    // m_loading stops a re-entrant view() call made during loadView from starting a second load;
    // such a call returns whatever setView has set so far, possibly null.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        // An override that sets no view still gets a plain widget, so view() is non-null after
        // loading and viewDidLoad runs only once.
        if (!m_view)
            setView(new QWidget);
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    setView(new QWidget);
}

void ViewController::setView(QWidget *view)
{
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = view;
    if (m_view)
        m_view->installEventFilter(this);
}

void ViewController::setTitle(const QString &title)
{
    // While m_title is null the check never returns early, so the first assignment always emits,
    // even of an empty or null string.
    if (m_title == title && !m_title.isNull())
        return;
    m_title = title;
    Q_EMIT titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> children;
    // Entries are QPointers, so destroyed children read as null and are left out.
    for (const auto &child : m_children) {
        if (child)
            children.append(child);
    }
    return children;
}

void ViewController::addChildViewController(ViewController *child)
{
    // Adding the same child again does nothing. A child of another parent is detached there first,
    // which calls its didMoveToParentViewController(nullptr).
    if (!child || child->m_parent == this)
        return;
    if (child->m_parent)
        child->removeFromParentViewController();
    child->willMoveToParentViewController(this);
    // The QObject parent makes this screen own the child, so the destructor's qDeleteAll of direct
    // children reaches it.
    child->setParent(this);
    child->m_parent = this;
    m_children.append(child);
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
    didMoveToParentViewController(nullptr);
}

NavigationController *ViewController::navigationController() const
{
    return enclosing<NavigationController>();
}

TabBarController *ViewController::tabBarController() const
{
    return enclosing<TabBarController>();
}

void ViewController::present(ViewController *screen, bool animated, std::function<void()> completion)
{
    Q_UNUSED(animated)
    if (!screen || m_presented)
        return;
    m_presented = screen;
    screen->m_presenting = this;
    screen->setParent(this);
    // Marks the view as borrowed, so the destructor deletes it even though the window is its
    // parent.
    screen->m_viewIsOverlay = true;
    placePresentedView();
    if (completion)
        completion();
}

void ViewController::placePresentedView()
{
    if (!m_presented)
        return;
    // view() loads this screen's view if needed. The overlay is reparented and raised only when
    // its host changes, so repeated Show and Resize events just update its geometry.
    QWidget *host = view()->window();
    QWidget *overlay = m_presented->view();
    if (overlay->parentWidget() != host) {
        overlay->setParent(host);
        overlay->raise();
        overlay->show();
    }
    overlay->setGeometry(host->rect());
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    Q_UNUSED(animated)
    // Like the platform: a presented screen asks its presenter to dismiss it.
    ViewController *presenter = m_presented ? this : m_presenting.data();
    if (!presenter || !presenter->m_presented) {
        if (completion)
            completion();
        return;
    }
    ViewController *screen = presenter->m_presented;
    presenter->m_presented = nullptr;
    screen->m_presenting = nullptr;
    // Hiding first fires the disappear hooks through the event filter before the deferred delete.
    if (screen->isViewLoaded())
        screen->view()->hide();
    screen->deleteLater();
    if (completion)
        completion();
}

void ViewController::performSegue(const QString &identifier, const QVariant &sender)
{
    if (!shouldPerformSegue(identifier, sender))
        return;
    std::unique_ptr<Segue> segue = Storyboard::main().makeSegue(identifier, this);
    // When the storyboard makes no segue, nothing else runs, not even prepareForSegue.
    if (!segue)
        return;
    prepareForSegue(*segue, sender);
    segue->perform();
}

bool ViewController::shouldPerformSegue(const QString &identifier, const QVariant &sender)
{
    Q_UNUSED(identifier)
    Q_UNUSED(sender)
    return true;
}

void ViewController::prepareForSegue(Segue &segue, const QVariant &sender)
{
    Q_UNUSED(segue)
    Q_UNUSED(sender)
}

StatusBarStyle ViewController::resolvedStatusBarStyle() const
{
    const ViewController *screen = this;
    // Follows each container's named child down to the deepest one, whose preferred style wins.
    while (ViewController *child = screen->childViewControllerForStatusBarStyle())
        screen = child;
    return screen->preferredStatusBarStyle();
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    Q_EMIT statusBarAppearanceChanged();
}

void ViewController::setAppeared(bool appeared)
{
    // Repeated Show or Hide events do not repeat the hooks; each state change fires will and then
    // did, both with animated false.
    if (m_appeared == appeared)
        return;
    m_appeared = appeared;
    if (appeared) {
        viewWillAppear(false);
        viewDidAppear(false);
    } else {
        viewWillDisappear(false);
        viewDidDisappear(false);
    }
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Show:
            // Spontaneous show and hide events come from the window system (minimising,
            // restoring), not from showing or hiding the widget, so they leave appearance
            // unchanged.
            if (!event->spontaneous())
                setAppeared(true);
            placePresentedView();
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                setAppeared(false);
            break;
        case QEvent::Resize: {
            const auto *resize = static_cast<QResizeEvent *>(event);
            // A new view's first resize has an invalid old size, so viewWillTransitionToSize fires
            // only on later size changes, while the layout hooks run on every resize.
            if (resize->oldSize().isValid() && resize->oldSize() != resize->size())
                viewWillTransitionToSize(resize->size());
            viewWillLayoutSubviews();
            viewDidLayoutSubviews();
            placePresentedView();
            break;
        }
        default:
            break;
        }
    }
    // The event is never consumed, so the view still handles it normally.
    return QObject::eventFilter(watched, event);
}

} // namespace platform
