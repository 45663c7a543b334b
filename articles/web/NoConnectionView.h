#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The panel laid over a screen's content while it has nothing to show: it says "no connection"
// unless its owner gives it another reason, and offers a retry button for its owner.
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
