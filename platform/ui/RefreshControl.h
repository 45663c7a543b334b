#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractScrollArea;

namespace platform {

// Pull to refresh for any scroll area. Dragging the content down while it is scrolled to the top
// (mouse, touch or wheel) past pullThreshold starts refreshing and emits valueChanged once; the
// owner loads and calls endRefreshing. The control sits over the top of the area's viewport and
// spins while refreshing. A disabled control ignores pulls.
class RefreshControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pullThreshold = 60;
    static constexpr int indicatorHeight = 44;

    // Attaches to the scroll area; it owns the control through its viewport.
    explicit RefreshControl(QAbstractScrollArea *area);

    bool isRefreshing() const { return m_refreshing; }
    // Shows the spinner without emitting valueChanged (a load the owner started itself).
    void beginRefreshing();
    void endRefreshing();

    // How far the current pull has gone, 0 when none is in progress.
    int pullDistance() const { return m_pull; }

Q_SIGNALS:
    // The user pulled far enough: reload.
    void valueChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool atTop() const;
    void pullTo(int distance);
    void releasePull();
    void placeOverViewport();

    QPointer<QAbstractScrollArea> m_area;
    bool m_refreshing = false;
    bool m_tracking = false;
    int m_pressY = 0;
    int m_pull = 0;
    int m_spinAngle = 0;
    QTimer m_spinTimer;
    QTimer m_wheelSettle;
};

} // namespace platform
