/*
 * Runs each tab's navigation stack and switches its bar between an opaque white look and a
 * transparent one over a gradient view that the controller owns. The gradient is attached under
 * the CustomNavigationBar only while transparency is enabled, and every push detaches it first. A
 * pop that leaves one screen or none also detaches it and restores the drawer's front-view shadow
 * colour saved in viewDidLoad. configureViewController adds the menu button when the stack holds
 * one screen and changes the drawer's shadow colour when it holds two or more. Status-bar geometry
 * comes from a tagged marker widget found or created on the first platform window.
 */
#include "app/TabNavigationController.h"

#include "app/AppDelegate.h"
#include "app/config/ConfigSections.h"
#include "app/drawer/PVRevealViewController.h"
#include "platform/foundation/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QApplication>

using platform::ViewController;

namespace {
// The reset animation's step does nothing; only its completion is used, as a half-second delay.
constexpr double barResetSeconds = 0.5;

// The gradient view as the scene lays it out: a plain white view covering the gradient, with the
// blurred view inside it.
NavbarGradientView *makeGradientView()
{
    auto *gradient = new NavbarGradientView;
    auto *plain = new QWidget;
    plain->setAttribute(Qt::WA_StyledBackground);
    plain->setStyleSheet(QStringLiteral("background: white;"));
    gradient->setPlainView(plain);
    // The translucent view is a child of the plain view, so it fades with the plain view's opacity
    // effect.
    auto *translucent = new TranslucentView(plain);
    gradient->setTranslucentView(translucent);
    return gradient;
}
} // namespace

// The bar must be a CustomNavigationBar because customNavigationBar() static-casts navigationBar()
// to it. The gradient view starts without a parent and is attached to view() only by
// enableTransparencyFunctions(true).
TabNavigationController::TabNavigationController(QObject *parent)
    : platform::NavigationController(nullptr, parent, new CustomNavigationBar)
    , m_gradientView(makeGradientView())
{
}

TabNavigationController::~TabNavigationController()
{
    // A detached gradient has no owner, so it is deleted here; while it is parented to view(), Qt
    // deletes it with its parent. The QPointer is null if the view was already destroyed.
    if (m_gradientView && !m_gradientView->parentWidget())
        delete m_gradientView.data();
}

CustomNavigationBar *TabNavigationController::customNavigationBar() const
{
    return static_cast<CustomNavigationBar *>(navigationBar());
}

void TabNavigationController::viewDidLoad()
{
    platform::NavigationController::viewDidLoad();
    // Saves the drawer's shadow colour so that popViewController can restore it at the root;
    // without a reveal controller it stays empty and nothing is restored.
    if (PVRevealViewController *reveal = revealViewController(this))
        m_prevShadowColor = reveal->frontViewShadowColor();
    configureNavbar();
}

void TabNavigationController::pushViewController(ViewController *screen, bool animated)
{
    // Content reaches under the bar only for a screen that turns the bar transparent itself (a
    // detail does as it loads); any other screen pushed over a detail starts below an opaque bar.
    enableTransparencyFunctions(false);
    platform::NavigationController::pushViewController(screen, animated);
    // Each push lets the app delegate decide whether an interstitial is due.
    if (AppDelegate *app = AppDelegate::shared())
        app->showInterstitialIfDue();
}

ViewController *TabNavigationController::popViewController(bool animated)
{
    ViewController *popped = platform::NavigationController::popViewController(animated);
    if (AppDelegate *app = AppDelegate::shared())
        app->showInterstitialIfDue();
    // Checked after the pop. Back at the root, or with an empty stack, the detail's transparency
    // is dropped and the shadow colour that configureViewController changed for deeper stacks is
    // put back.
    if (viewControllers().size() <= 1) {
        enableTransparencyFunctions(false);
        PVRevealViewController *reveal = revealViewController(this);
        if (reveal && m_prevShadowColor)
            reveal->setFrontViewShadowColor(*m_prevShadowColor);
    }
    return popped;
}

void TabNavigationController::configureNavbar()
{
    // The opaque look: white background and black tint.
    configureNavigationBar(false, false);
    navigationBar()->setPrefersLargeTitles(false);
    navigationBar()->setShadowHidden(true);
}

void TabNavigationController::configureViewController(ViewController *screen)
{
    const auto &sections = configSections();
    if (!sections || !screen)
        return;
    // True only for exactly one section holding exactly one item, and an absent item list counts
    // as empty. For example, one section with [a] gives no menu button, while one section with [a,
    // b], or two sections, gives a button.
    const bool singleEntry = sections->size() == 1 && sections->first().items.value_or(QList<Item>()).size() == 1;
    // The button is added only when the stack holds exactly one screen at the time of this call.
    if (viewControllers().size() == 1 && !singleEntry) {
        auto *menu = new platform::BarButtonItem(platform::Resources::image(QStringLiteral("menu")));
        connect(menu, &platform::BarButtonItem::triggered, this, &TabNavigationController::menuClicked);
        screen->navigationItem()->setLeftBarButtonItem(menu);
    }
    PVRevealViewController *reveal = revealViewController(this);
    if (viewControllers().size() >= 2 && reveal)
        reveal->setFrontViewShadowColor(NAVBAR_TRANSITION_BGCOLOR);
}

void TabNavigationController::menuClicked()
{
    if (PVRevealViewController *reveal = revealViewController(this))
        reveal->revealToggleAnimated(true);
}

void TabNavigationController::configureNavigationBar(bool transparent, bool forceDark)
{
    // With forceDark the tint is white, the bar style black and the status bar light; otherwise
    // the tint is black and both styles are default. The bar tint colour stays white either way,
    // and only the appearance background turns clear when transparent.
    const QColor tint = forceDark ? QColor(Qt::white) : QColor(Qt::black);
    navigationBar()->setBarStyle(forceDark ? platform::NavigationBar::Style::Black
                                           : platform::NavigationBar::Style::Default);
    m_statusBarStyle = forceDark ? platform::StatusBarStyle::LightContent : platform::StatusBarStyle::Default;
    // preferredStatusBarStyle reads m_statusBarStyle, so the platform must be asked to read it
    // again.
    setNeedsStatusBarAppearanceUpdate();
    navigationBar()->setTintColor(tint);
    navigationBar()->setBarTintColor(Qt::white);
    platform::NavigationBar::Appearance appearance;
    appearance.transparent = transparent;
    appearance.backgroundColor = transparent ? QColor(Qt::transparent) : QColor(Qt::white);
    appearance.titleColor = tint;
    navigationBar()->setAppearance(appearance);
    // Relayout also restacks the gradient under the bar.
    layoutContents();
}

void TabNavigationController::forceDarkNavigation(bool force)
{
    // This always makes the bar transparent; force only chooses the dark tint and styles.
    configureNavigationBar(true, force);
}

void TabNavigationController::updateNavigationBarVisibilityIfNeeded(bool hidden)
{
    Q_UNUSED(hidden)
}

void TabNavigationController::setStatusBar(bool hidden)
{
    m_prefersHiddenStatusbar = hidden;
    setNeedsStatusBarAppearanceUpdate();
}

QWidget *TabNavigationController::statusBarView()
{
    platform::Window *window = nullptr;
    // Takes the first top-level widget that is a platform::Window. If there is none, there is no
    // marker, so the status frame is empty and the status height counts as zero.
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if ((window = qobject_cast<platform::Window *>(topLevel)))
            break;
    }
    if (!window)
        return nullptr;
    // The marker is a direct child carrying statusBarViewTag; it is created on the first call and
    // found again on later calls.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->property("tag").toInt() == statusBarViewTag)
            return child;
    }
    auto *marker = new QWidget(window);
    marker->setProperty("tag", statusBarViewTag);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->setGeometry(0, 0, window->width(), qRound(platform::ScreenMetrics::statusBarHeight()));
    return marker;
}

QRect TabNavigationController::getStatusBarFrame() const
{
    QWidget *marker = statusBarView();
    return marker ? marker->geometry() : QRect();
}

int TabNavigationController::getNavigationBarHeight() const
{
    QWidget *marker = statusBarView();
    // For example, a 20-pixel marker and a bar size hint of 44 give 64.
    return (marker ? marker->height() : 0) + navigationBar()->sizeHint().height();
}

NavbarGradientView *TabNavigationController::getGradientView() const
{
    // This is null unless the bar's background view is a NavbarGradientView, which is so only
    // while transparency is enabled.
    return qobject_cast<NavbarGradientView *>(customNavigationBar()->backgroundView());
}

void TabNavigationController::enableTransparencyFunctions(bool enable)
{
    if (!m_gradientView)
        return;
    if (enable) {
        // The gradient is parented to the screen's view and handed to the bar, which sizes it from
        // the top of the screen to the bar's bottom; content then runs under the bar.
        m_gradientView->setParent(view());
        m_gradientView->show();
        customNavigationBar()->setBackgroundView(m_gradientView);
        setContentExtendsUnderBar(true);
        return;
    }
    // Detaching hides the gradient and unparents it, so the destructor owns it again.
    m_gradientView->hide();
    m_gradientView->setParent(nullptr);
    customNavigationBar()->setBackgroundView(nullptr);
    setContentExtendsUnderBar(false);
    // The bar's colours cannot blend, so they change when the reset is over, unless a detail
    // pushed meanwhile has made the bar transparent over its picture again.
    platform::Animator::animate(
        this, platform::AnimationOptions{barResetSeconds}, [](double) {},
        [this](bool) {
            if (!customNavigationBar()->backgroundView())
                configureNavigationBar(false, false);
        });
}

void TabNavigationController::turnTransparencyOn(bool on, bool animated)
{
    // Turning on attaches the gradient when it is not already attached; turning off leaves it
    // attached and only fades the plain view back in.
    if (!customNavigationBar()->backgroundView() && on)
        enableTransparencyFunctions(true);
    NavbarGradientView *gradient = getGradientView();
    // When the gradient was never attached, turning off returns here without touching the bar.
    if (!gradient)
        return;
    gradient->turnTransparencyOn(on, animated, this);
    // This runs after the gradient's own configureNavigationBar(true, on) and overrides its
    // transparent flag with on, so turning off leaves an opaque bar with a black tint.
    configureNavigationBar(on, on);
}

void TabNavigationController::followScrollView(QAbstractScrollArea *area, const FollowOptions &options)
{
    platform::NavigationController::followScrollView(area, options);
}

void TabNavigationController::showNavigationBar(bool animated, double duration)
{
    setNavigationBarHidden(false, animated, duration);
}

void TabNavigationController::stopFollowingScrollView()
{
    platform::NavigationController::stopFollowingScrollView();
    // When following stops, the bar is shown at once, without animation.
    setNavigationBarHidden(false, false);
}

void TabNavigationController::layoutContents()
{
    platform::NavigationController::layoutContents();
    // The gradient lies over the screen and under the bar.
    if (isViewLoaded() && m_gradientView && m_gradientView->parentWidget() == view())
        m_gradientView->stackUnder(navigationBar());
}
