#pragma once

#include "platform/ui/BarScrollFollower.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class QAbstractScrollArea;

namespace platform {

// A stack of screens under a navigation bar. Push and pop are virtual so that the app can count
// them; the back button, the mouse's back button and the window's back keys go through
// popViewController. Replacing the whole stack or popping to the root are not pushes
// or pops and do not go through them. An animated push slides the new screen in from the right
// over the old one; an animated pop slides it back out.
class NavigationController : public ViewController
{
    Q_OBJECT

public:
    // bar: the navigation bar to use (a subclass, say); a plain one when null.
    explicit NavigationController(ViewController *root = nullptr, QObject *parent = nullptr,
                                  NavigationBar *bar = nullptr);
    ~NavigationController() override;

    virtual void pushViewController(ViewController *screen, bool animated);
    // Removes the top screen (never the root) and returns it; it is deleted in a later turn.
    virtual ViewController *popViewController(bool animated);
    QList<ViewController *> popToRootViewController(bool animated);
    void setViewControllers(const QList<ViewController *> &screens, bool animated = false);
    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    // The stack a back key pops among the screens on display from root: the innermost visible one
    // with more than its root screen, looking only inside what is presented when anything is.
    // Null when there is nothing to pop.
    static NavigationController *topmostPoppable(ViewController *root);

    NavigationBar *navigationBar() const { return m_bar; }
    // Whether the bar is out of sight, collapsed all the way.
    bool isNavigationBarHidden() const;
    // Slides the bar out of sight or back; animated over duration seconds.
    void setNavigationBarHidden(bool hidden, bool animated = false, double duration = barSlideSeconds);

    // Collapses the bar, point by point, while the area scrolls in the collapsing direction, and
    // brings it back when the area scrolls the other way or reaches its start; when the scrolling
    // rests with the bar half way, the bar settles on the nearer end. One area at a time.
    void followScrollView(QAbstractScrollArea *area, const ScrollFollowOptions &options = {});
    void stopFollowingScrollView();

    // Whether the top screen reaches up under the bar (always so while the bar is transparent).
    bool contentExtendsUnderBar() const { return m_contentExtendsUnderBar; }
    void setContentExtendsUnderBar(bool extends);

    // True while a screen of the stack asks to hide the tab bar around it.
    bool hidesBottomBar() const;

    // Lays out the bar and the top screen; call after changing the bar's appearance.
    virtual void layoutContents();

Q_SIGNALS:
    void stackChanged();

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr double barSlideSeconds = 0.2;
    enum class Transition { None, Push, Pop };

    void showTop(Transition transition = Transition::None);
    void slide(ViewController *from, ViewController *to, Transition transition);
    void finishTransition();
    void leave(ViewController *screen);
    void discard(ViewController *screen);
    void updateBar();
    int barHeight() const;
    void setBarCollapse(double collapse);
    void stopBarMotion();
    void settleBar();

    QPointer<NavigationBar> m_bar;
    bool m_contentExtendsUnderBar = false;
    // How far the bar has moved up out of sight: 0 whole, 1 hidden.
    double m_barCollapse = 0.0;
    BarScrollFollower m_scrollFollower;
    QObject *m_barMotion = nullptr;  // context of the running bar slide
    QObject *m_transition = nullptr; // context of the running push or pop slide
    QPointer<ViewController> m_shownTop;
};

} // namespace platform
