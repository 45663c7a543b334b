#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <optional>

class QLabel;

// A screen that shows only its title: the stand-in for content screens that are not built yet,
// and what a tab of an unknown provider type shows.
class PlaceholderScreen : public platform::ViewController
{
    Q_OBJECT

public:
    explicit PlaceholderScreen(QObject *parent = nullptr);

    // The tab's arguments, set before the view loads.
    std::optional<QStringList> params;

protected:
    void loadView() override;

private:
    QPointer<QLabel> m_titleLabel;
};
