#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

namespace platform {

// Lets a scroll area glide on after a flick, slowing down as a thrown sheet does, until it rests,
// reaches an end of its content, or is stopped by a new touch.
class KineticScroller
{
public:
    explicit KineticScroller(QAbstractScrollArea *area);
    ~KineticScroller();
    KineticScroller(const KineticScroller &) = delete;
    KineticScroller &operator=(const KineticScroller &) = delete;

    // fingerSpeed: points per second along orientation, in the direction the finger moved; the
    // content moves the other way. Too slow a release does not glide.
    void glide(Qt::Orientation orientation, double fingerSpeed);
    // Ends the glide under way; true when there was one.
    bool stop();

private:
    QPointer<QAbstractScrollArea> m_area;
    QObject *m_glide = nullptr; // context of the running glide
};

} // namespace platform
