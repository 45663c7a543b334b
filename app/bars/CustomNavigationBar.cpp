/*
 * Keeps an optional background view stretched from the top of the bar's parent to the bar's
 * bottom, and lays it out again every time a view is set.
 */
#include "app/bars/CustomNavigationBar.h"

void CustomNavigationBar::setBackgroundView(QWidget *view)
{
    m_backgroundView = view;
    layoutSubviews();
}

void CustomNavigationBar::layoutSubviews()
{
    if (m_backgroundView)
        m_backgroundView->setGeometry(0, 0, width(), y() + height());
}
