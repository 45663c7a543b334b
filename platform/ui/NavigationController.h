#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class QAbstractScrollArea;

namespace platform {



// A stack of screens under a navigation bar. Push and pop are virtual so that the app can count
// them; the back button and the back gesture (the mouse's back button, the platform's back key)
// go through popViewController. Replacing the whole stack or popping to the root are not pushes
// or pops and do not go through them.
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

    NavigationBar *navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // Hides the bar while the area scrolls down and shows it again when it scrolls up or reaches
    // the top. One area at a time; following another replaces it.
    void followScrollView(QAbstractScrollArea *area);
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
    void showTop();
    void updateBar();
    void release(ViewController *screen);
    void followScroll(int value);

    QPointer<NavigationBar> m_bar;
    bool m_barHidden = false;
    bool m_contentExtendsUnderBar = false;
    QMetaObject::Connection m_followedScroll;
    int m_lastScrollValue = 0;
    QPointer<ViewController> m_shownTop;
};

} // namespace platform
