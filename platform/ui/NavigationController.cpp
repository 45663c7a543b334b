#include "platform/ui/NavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace platform {

namespace {
// Scrolling less than this is a jitter, not a direction.
constexpr int scrollSlack = 8;
} // namespace

NavigationController::NavigationController(ViewController *root, QObject *parent, NavigationBar *bar)
    : ViewController(parent), m_bar(bar ? bar : new NavigationBar)
{
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewController(true); });
    if (root)
        setViewControllers({root});
}

NavigationController::~NavigationController()
{
    // The bar belongs to the view once it is made; before that it is ours.
    if (m_bar && !m_bar->parentWidget())
        delete m_bar;
}

void NavigationController::loadView()
{
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("navigationView"));
    m_bar->setParent(container);
    m_bar->show();
    setView(container);
    showTop();
}

void NavigationController::pushViewController(ViewController *screen, bool animated)
{
    Q_UNUSED(animated)
    if (!screen || viewControllers().contains(screen))
        return;
    addChildViewController(screen);
    showTop();
    Q_EMIT stackChanged();
}

ViewController *NavigationController::popViewController(bool animated)
{
    Q_UNUSED(animated)
    const auto stack = childViewControllers();
    if (stack.size() < 2)
        return nullptr;
    ViewController *top = stack.last();
    release(top);
    showTop();
    Q_EMIT stackChanged();
    return top;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    Q_UNUSED(animated)
    QList<ViewController *> popped = childViewControllers();
    if (popped.size() < 2)
        return {};
    popped.removeFirst();
    for (ViewController *screen : popped)
        release(screen);
    showTop();
    Q_EMIT stackChanged();
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController *> &screens, bool animated)
{
    Q_UNUSED(animated)
    for (ViewController *old : childViewControllers()) {
        if (!screens.contains(old))
            release(old);
    }
    for (ViewController *screen : childViewControllers())
        screen->removeFromParentViewController();
    for (ViewController *screen : screens) {
        if (screen)
            addChildViewController(screen);
    }
    showTop();
    Q_EMIT stackChanged();
}

void NavigationController::release(ViewController *screen)
{
    screen->removeFromParentViewController();
    if (screen->isViewLoaded()) {
        screen->view()->hide();
        screen->view()->setParent(nullptr);
    }
    if (m_shownTop == screen)
        m_shownTop = nullptr;
    screen->deleteLater();
}

QList<ViewController *> NavigationController::viewControllers() const
{
    return childViewControllers();
}

ViewController *NavigationController::topViewController() const
{
    const auto stack = childViewControllers();
    return stack.isEmpty() ? nullptr : stack.last();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated)
    m_barHidden = hidden;
    layoutContents();
}

void NavigationController::setContentExtendsUnderBar(bool extends)
{
    m_contentExtendsUnderBar = extends;
    layoutContents();
}

bool NavigationController::hidesBottomBar() const
{
    for (ViewController *screen : childViewControllers()) {
        if (screen->hidesBottomBarWhenPushed())
            return true;
    }
    return false;
}

void NavigationController::showTop()
{
    if (!isViewLoaded())
        return;
    ViewController *top = topViewController();
    if (m_shownTop && m_shownTop != top && m_shownTop->isViewLoaded())
        m_shownTop->view()->hide();
    if (m_shownTop != top && m_shownTop)
        disconnect(m_shownTop, &ViewController::titleChanged, this, nullptr);
    m_shownTop = top;
    if (top) {
        QWidget *screenView = top->view();
        if (screenView->parentWidget() != view())
            screenView->setParent(view());
        connect(top, &ViewController::titleChanged, this, &NavigationController::updateBar, Qt::UniqueConnection);
        screenView->show();
    }
    updateBar();
    layoutContents();
}

void NavigationController::updateBar()
{
    const auto stack = childViewControllers();
    ViewController *top = stack.isEmpty() ? nullptr : stack.last();
    const QString backTitle = stack.size() > 1 ? stack.at(stack.size() - 2)->title() : QString();
    m_bar->showItem(top ? top->navigationItem() : nullptr, top ? top->title() : QString(),
                    stack.size() > 1 ? (backTitle.isNull() ? QStringLiteral("") : backTitle) : QString());
}

void NavigationController::layoutContents()
{
    if (!isViewLoaded())
        return;
    const QRect area = view()->rect();
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setVisible(!m_barHidden);
    m_bar->setGeometry(0, 0, area.width(), barHeight);
    m_bar->raise();
    // A transparent bar floats over the screen, which then reaches up to the top.
    const int top = (m_barHidden || m_contentExtendsUnderBar || m_bar->appearance().transparent) ? 0 : barHeight;
    if (m_shownTop && m_shownTop->isViewLoaded())
        m_shownTop->view()->setGeometry(0, top, area.width(), qMax(0, area.height() - top));
}

void NavigationController::viewDidLayoutSubviews()
{
    layoutContents();
}

void NavigationController::followScrollView(QAbstractScrollArea *area)
{
    stopFollowingScrollView();
    if (!area)
        return;
    m_lastScrollValue = area->verticalScrollBar()->value();
    m_followedScroll =
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &NavigationController::followScroll);
}

void NavigationController::stopFollowingScrollView()
{
    // Only the connection is kept: the area may be on its way out when its screen disappears.
    disconnect(m_followedScroll);
}

void NavigationController::followScroll(int value)
{
    const int delta = value - m_lastScrollValue;
    if (value <= 0 || delta < -scrollSlack) {
        if (m_barHidden)
            setNavigationBarHidden(false, true);
    } else if (delta > scrollSlack && value > m_bar->sizeHint().height()) {
        if (!m_barHidden)
            setNavigationBarHidden(true, true);
    } else {
        return; // too small to tell a direction: keep measuring from the same point
    }
    m_lastScrollValue = value;
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view()) {
        const bool backButton = event->type() == QEvent::MouseButtonPress
                                && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton;
        const bool backKey =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Back);
        if ((backButton || backKey) && viewControllers().size() > 1) {
            popViewController(true);
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

} // namespace platform
