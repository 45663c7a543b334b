#pragma once

#include "platform/ui/NavigationBar.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

// A view with a blurred-bar look: an inner toolbar at the back draws it, a colour layer lies on
// top. Its own background stays clear while it is translucent and the colour goes to the layer.
// The container holding toolbar and layer is kept as the hidden first child: it is left out of
// subviews() and every index is shifted past it. The clipping view around the toolbar only grows,
// so shrinking the view never shows the toolbar's edge.
class TranslucentView : public QWidget
{
    Q_OBJECT

public:
    explicit TranslucentView(QWidget *parent = nullptr);

    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    double translucentAlpha() const { return m_translucentAlpha; }
    void setTranslucentAlpha(double alpha);
    platform::NavigationBar::Style translucentStyle() const;
    void setTranslucentStyle(platform::NavigationBar::Style style);
    QColor translucentTintColor() const { return m_translucentTintColor; }
    void setTranslucentTintColor(const QColor &color);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    // Child views in stacking order, back first, without the hidden container.
    QList<QWidget *> subviews() const;
    void insertSubview(QWidget *view, int index);
    void exchangeSubviews(int first, int second);
    // Puts a view at the back of the visible children, right in front of the toolbar.
    void sendSubviewToBack(QWidget *view);

    QWidget *toolbar() const { return m_toolbarBG; }
    QColor toolbarTintColor() const { return m_toolbarTint; }
    QWidget *clipView() const { return m_toolbarContainerClipView; }
    QWidget *hiddenContainer() const { return m_nonExistentSubview; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setBaseBackground(const QColor &color);
    void applyToolbarLook();
    QList<QWidget *> baseSubviews() const;
    void placeAt(QWidget *view, int baseIndex);

    bool m_translucent = true;
    double m_translucentAlpha = 1.0;
    QColor m_translucentTintColor = Qt::transparent;
    QColor m_ilColorBG;
    QColor m_ilDefaultColorBG;
    QColor m_toolbarTint;
    QColor m_backgroundColor;
    platform::NavigationBar::Style m_toolbarStyle = platform::NavigationBar::Style::Default;
    QPointer<QWidget> m_toolbarBG;
    QPointer<QWidget> m_nonExistentSubview;
    QPointer<QWidget> m_toolbarContainerClipView;
    QPointer<QWidget> m_overlayBackgroundView;
    bool m_initComplete = false;
};
