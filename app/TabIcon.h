#pragma once

#include "app/config/Tab.h"

#include <QIcon>

// The packaged picture a tab names as its icon; none when it names none or an unknown one.
QIcon tabIcon(const Tab &tab);
