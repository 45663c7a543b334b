/*
 * Lays the footer out as a row with the activity indicator centred in it.
 */
#include "listkit/list/FooterView.h"

#include <QHBoxLayout>

FooterView::FooterView(QWidget *parent)
    : platform::CollectionReusableView(parent)
    , m_activityIndicator(new platform::ActivityIndicatorView)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_activityIndicator, 0, Qt::AlignCenter);
}
