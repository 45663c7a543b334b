#pragma once

#include <QTimer>
#include <QWidget>

namespace platform {

// A spinning wheel that shows work in progress. Hidden while stopped when hidesWhenStopped.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityIndicatorView(QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    void setColor(const QColor &color);

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    QColor m_color{0x8e, 0x8e, 0x93};
    int m_step = 0;
    bool m_hidesWhenStopped = true;
};

} // namespace platform
