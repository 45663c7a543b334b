#pragma once

#include "platform/ui/PanGestureRecognizer.h"

// The drawer's pan: decides once per touch sequence whether it is a sideways drag (more than 5
// points sideways first) or not its business (more than 5 points vertically first, so that the
// screen's own vertical scrolling wins).
class PVRevealViewControllerPanGestureRecognizer : public platform::PanGestureRecognizer
{
    Q_OBJECT

public:
    using PanGestureRecognizer::PanGestureRecognizer;

protected:
    void touchesBegan(const platform::TouchSample &sample) override;
    void touchesMoved(const platform::TouchSample &sample) override;

private:
    bool _dragging = false;
    QPointF _beginPoint;
};
