#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/CollectionReusableView.h"

// The loading footer at the end of every list, dequeued under the identifier "Footer".
class FooterView : public platform::CollectionReusableView
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("Footer");

    explicit FooterView(QWidget *parent = nullptr);

    platform::ActivityIndicatorView *activityIndicator() const { return m_activityIndicator; }

private:
    platform::ActivityIndicatorView *m_activityIndicator;
};
