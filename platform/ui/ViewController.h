#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <functional>

#include <QWidget>

namespace platform {

class NavigationController;
class NavigationItem;
class Segue;
class TabBarController;

enum class StatusBarStyle { Default, LightContent, DarkContent };

// One screen. Its view is made on first request (loadView, then viewDidLoad exactly once).
// Appearance follows the view: showing it (inside a shown window) calls will/did appear, hiding
// it will/did disappear, so containers only show and hide their children's views. Resizing the
// view calls the layout hooks and, once laid out, viewWillTransitionToSize.
class ViewController : public QObject
{
    Q_OBJECT

public:
    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void loadViewIfNeeded() { view(); }
    bool isVisible() const { return m_appeared; }

    QString title() const { return m_title; }
    virtual void setTitle(const QString &title);

    // What a tab bar shows for this screen.
    QString tabBarTitle() const { return m_tabBarTitle.isNull() ? m_title : m_tabBarTitle; }
    void setTabBarTitle(const QString &title) { m_tabBarTitle = title; }
    QIcon tabBarIcon() const { return m_tabBarIcon; }
    void setTabBarIcon(const QIcon &icon) { m_tabBarIcon = icon; }

    // What a navigation bar shows while this screen is on top; made on first request.
    NavigationItem *navigationItem();
    // A tab bar hides while a navigation stack holding a screen that asks for it is selected.
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // Containment.
    ViewController *parentViewController() const { return m_parent; }
    QList<ViewController *> childViewControllers() const;
    void addChildViewController(ViewController *child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController *parent) { Q_UNUSED(parent) }
    virtual void didMoveToParentViewController(ViewController *parent) { Q_UNUSED(parent) }

    // The nearest enclosing screen of type T, starting from the parent (then the presenter).
    template <typename T>
    T *enclosing() const
    {
        for (ViewController *c = m_parent ? m_parent.data() : m_presenting.data(); c;
             c = c->m_parent ? c->m_parent.data() : c->m_presenting.data()) {
            if (auto *match = qobject_cast<T *>(c))
                return match;
        }
        return nullptr;
    }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    // Modal presentation over the whole window. Completions run exactly once.
    void present(ViewController *screen, bool animated, std::function<void()> completion = {});
    void dismiss(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

    // Segues by identifier, made by the Storyboard.
    void performSegue(const QString &identifier, const QVariant &sender = {});
    virtual bool shouldPerformSegue(const QString &identifier, const QVariant &sender);
    virtual void prepareForSegue(Segue &segue, const QVariant &sender);

    // The window's back keys (Alt+Left, the Back key) ask the screen in front first: one with a way
    // back of its own (a page's history) goes back there and answers true; otherwise its stack pops.
    virtual bool goBackWithin() { return false; }

    // Status bar: a container may name the child whose style counts.
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual ViewController *childViewControllerForStatusBarStyle() const { return nullptr; }
    StatusBarStyle resolvedStatusBarStyle() const;
    void setNeedsStatusBarAppearanceUpdate();

Q_SIGNALS:
    void titleChanged(const QString &title);
    void statusBarAppearanceChanged();

protected:
    // Makes the view; the default is a plain widget. Set it with setView.
    virtual void loadView();
    void setView(QWidget *view);
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }
    virtual void viewWillTransitionToSize(const QSize &size) { Q_UNUSED(size) }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setAppeared(bool appeared);
    // The presented screen covers this view's window, and follows it as the view joins a window
    // (a screen may present while it loads) and as it resizes.
    void placePresentedView();

    QPointer<QWidget> m_view;
    bool m_loading = false;
    bool m_appeared = false;
    QString m_title;
    QString m_tabBarTitle;
    QIcon m_tabBarIcon;
    NavigationItem *m_navigationItem = nullptr;
    bool m_hidesBottomBarWhenPushed = false;
    QPointer<ViewController> m_parent;
    QList<QPointer<ViewController>> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    bool m_viewIsOverlay = false;
};

} // namespace platform
