#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The "no connection" panel laid over a screen's content, with a retry button for its owner.
class NoConnectionView : public QWidget
{
    Q_OBJECT

public:
    explicit NoConnectionView(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    QPushButton *retryButton() const { return m_retryButton; }

private:
    QLabel *m_label;
    QPushButton *m_retryButton;
};
