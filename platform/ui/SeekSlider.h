#pragma once

#include <QSlider>

namespace platform {

// A horizontal slider whose handle goes where a tap lands and follows a drag from there, as a
// phone's seek bar does; Qt's own slider steps a page towards the tap instead.
class SeekSlider : public QSlider
{
    Q_OBJECT

public:
    explicit SeekSlider(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace platform
