#include "platform/network/Reachability.h"

#include <QNetworkInformation>

namespace platform {
namespace {

std::optional<bool> & override()
{
    static std::optional<bool> value;
    return value;
}

QNetworkInformation *information()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return QNetworkInformation::instance();
}

} // namespace

bool Reachability::connected()
{
    if (override())
        return *override();
    const QNetworkInformation *info = information();
    if (!info)
        return true;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return false;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        return true;
    }
    return true;
}

void Reachability::setOverride(std::optional<bool> connected)
{
    override() = connected;
}

} // namespace platform
