#pragma once

#include "app/bars/TranslucentView.h"

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;

// The background under a tab's bar while a detail screen may turn it transparent: it draws a
// dark-to-clear gradient itself and holds a plain view that covers the gradient while the bar is
// opaque and fades out when it turns transparent.
class NavbarGradientView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double fadeSeconds = 0.3;

    explicit NavbarGradientView(QWidget *parent = nullptr);

    bool isTransparent() const { return m_isTransparent; }
    QWidget *plainView() const { return m_plainView; }
    void setPlainView(QWidget *view);
    double plainViewAlpha() const;
    TranslucentView *translucentView() const { return m_translucentView; }
    // Configures the view for use under the bar: opaque, default style, white tint, clear background.
    void setTranslucentView(TranslucentView *view);

    // tabController: the tab's navigation controller, whose bar turns transparent with its tint
    // following on; anything else only skips that step.
    void turnTransparencyOn(bool on, bool animated, QObject *tabController);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setPlainViewAlpha(double alpha);

    bool m_isTransparent = false;
    QPointer<QWidget> m_plainView;
    QPointer<TranslucentView> m_translucentView;
    QPointer<QGraphicsOpacityEffect> m_plainOpacity;
};
