#pragma once

#include "app/drawer/RevealPosition.h"
#include "platform/ui/GradientLayer.h"

#include <QPointer>
#include <QWidget>

class PVRevealViewController;

// The drawer container's view: the front, rear and right container views over the background
// gradient. It computes where every view goes for a position of the front screen or for a finger
// drag: the front offset, the parallax of the side views, the resistance beyond the reveal width
// and the front shadow.
class PVRevealView : public QWidget
{
    Q_OBJECT

public:
    PVRevealView(const QRect &frame, PVRevealViewController *controller);

    QWidget *frontView() const { return m_frontView; }
    QWidget *rearView() const { return m_rearView; }
    QWidget *rightView() const { return m_rightView; }
    bool disableLayout() const { return m_disableLayout; }
    void setDisableLayout(bool disable) { m_disableLayout = disable; }
    const platform::GradientLayer &gradient() const { return m_gradient; }
    void setGradient(const platform::GradientLayer &gradient);
    // The front container's shadow outline, in its own coordinates; empty when it has none.
    QRectF shadowPath() const { return m_shadowPath; }

    void reloadShadow();
    double frontLocationForPosition(RevealPosition position) const;
    void layoutSubviews();
    void dragFrontViewToXLocation(double x);
    QRectF hierarchycalFrameAdjustment(const QRectF &frame) const;
    void prepareRearViewForPosition(RevealPosition position) { prepareSideView(m_rearView, position); }
    void prepareRightViewForPosition(RevealPosition position) { prepareSideView(m_rightView, position); }
    void unloadRearView();
    void unloadRightView();

    // How far the status bar overlaps the given view (0 on a desktop).
    static double statusBarInset(const QWidget *view);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _layoutRearViewsForLocation(double x);
    double _adjustedDragLocationForLocation(double x) const;
    void _prepareForNewPosition(RevealPosition position);
    void setContainerFrame(QWidget *container, const QRectF &frame);
    QWidget *makeSideView();
    void prepareSideView(QPointer<QWidget> &side, RevealPosition position);

    QPointer<PVRevealViewController> _c;
    QWidget *m_frontView = nullptr;
    QPointer<QWidget> m_rearView;
    QPointer<QWidget> m_rightView;
    bool m_disableLayout = false;
    platform::GradientLayer m_gradient;
    QRectF m_shadowPath;
    QColor m_shadowColor;
    double m_shadowOpacity = 0.0;
    QSizeF m_shadowOffset;
    double m_shadowRadius = 0.0;
};
