#pragma once

#include "platform/ui/NavigationBar.h"

#include <QPointer>

// The bar of every tab's navigation stack. A background view, when set, is stretched from the
// top of the screen to the bar's bottom, so it covers the status bar area and the bar.
class CustomNavigationBar : public platform::NavigationBar
{
    Q_OBJECT

public:
    using platform::NavigationBar::NavigationBar;

    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);

protected:
    void layoutSubviews() override;

private:
    QPointer<QWidget> m_backgroundView;
};
