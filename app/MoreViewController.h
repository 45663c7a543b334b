#pragma once

#include "app/PlaceholderScreen.h"
#include "app/Tab.h"

#include <QList>
#include <optional>

// The "more" list: the tabs of a menu entry beyond the fourth. Shows its title until the screen
// is built.
class MoreViewController : public PlaceholderScreen
{
    Q_OBJECT

public:
    using PlaceholderScreen::PlaceholderScreen;

    std::optional<QList<Tab>> items;
};
