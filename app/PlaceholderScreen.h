#pragma once

#include "listkit/records/TabArguments.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <optional>

class QLabel;

// A screen that shows only its title: the stand-in for content screens that are not built yet,
// and what a tab of an unknown provider type shows.
class PlaceholderScreen : public platform::ViewController, public TabArguments
{
    Q_OBJECT

public:
    explicit PlaceholderScreen(QObject *parent = nullptr);

protected:
    void loadView() override;

private:
    QPointer<QLabel> m_titleLabel;
};
