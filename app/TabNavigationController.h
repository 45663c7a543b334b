#pragma once

#include "app/bars/CustomNavigationBar.h"
#include "app/bars/NavbarGradientView.h"
#include "listkit/detail/TransparentBar.h"
#include "listkit/list/ScrollingNavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <QColor>
#include <QPointer>
#include <optional>

// The navigation stack of every tab. Its root screen gets the menu button that opens the drawer;
// its bar is opaque white with a black tint, or, above a detail screen's header image, transparent
// with a white tint over a dark gradient. Pushes and single-step pops count toward the
// interstitial ads.
class TabNavigationController : public platform::NavigationController,
                                public ScrollingNavigationBar,
                                public TransparentBar
{
    Q_OBJECT

public:
    // The drawer's front-view shadow colour while a stack of two or more screens is configured.
    static inline const QColor NAVBAR_TRANSITION_BGCOLOR = Qt::white;
    // The status-bar marker view is found on the first window by this tag.
    static constexpr int statusBarViewTag = 38482;

    explicit TabNavigationController(QObject *parent = nullptr);
    ~TabNavigationController() override;

    void pushViewController(platform::ViewController *screen, bool animated) override;
    platform::ViewController *popViewController(bool animated) override;
    platform::StatusBarStyle preferredStatusBarStyle() const override { return m_statusBarStyle; }
    bool prefersStatusBarHidden() const { return m_prefersHiddenStatusbar; }

    CustomNavigationBar *customNavigationBar() const;
    NavbarGradientView *gradientView() const { return m_gradientView; }
    std::optional<QColor> prevShadowColor() const { return m_prevShadowColor; }

    void configureNavbar();
    // Gives the tab's root screen the menu button, unless the app has a single menu entry.
    void configureViewController(platform::ViewController *screen);
    void menuClicked();
    void configureNavigationBar(bool transparent, bool forceDark);
    void forceDarkNavigation(bool force);
    void updateNavigationBarVisibilityIfNeeded(bool hidden);
    void setStatusBar(bool hidden);

    static QWidget *statusBarView();
    QRect getStatusBarFrame() const;
    // The height of the area a transparent bar covers: status bar and navigation bar.
    int getNavigationBarHeight() const override;
    NavbarGradientView *getGradientView() const;

    void enableTransparencyFunctions(bool enable);
    void turnTransparencyOn(bool on, bool animated) override;
    bool screensExtendUnderBar() const override { return contentExtendsUnderBar(); }

    // The bar collapses while a list scrolls.
    void followScrollView(QAbstractScrollArea *area, const FollowOptions &options) override;
    void showNavigationBar(bool animated, double duration) override;
    void stopFollowingScrollView() override;

    void layoutContents() override;

protected:
    void viewDidLoad() override;

private:
    QPointer<NavbarGradientView> m_gradientView;
    std::optional<QColor> m_prevShadowColor;
    platform::StatusBarStyle m_statusBarStyle = platform::StatusBarStyle::Default;
    bool m_prefersHiddenStatusbar = false;
};
