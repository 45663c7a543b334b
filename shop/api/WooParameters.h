#pragma once

#include <QMap>
#include <QString>

// The query parameters of one shop request, name to value. Their order carries no meaning.
using WooParameters = QMap<QString, QString>;
