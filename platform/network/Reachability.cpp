/*
 * Answers whether the internet is reachable from Qt's QNetworkInformation, or from a test override
 * while one is set. The backend is loaded lazily on first need. One notifier object, parented to
 * the application, follows the backend's reachability changes. It emits connectedChanged only when
 * the answer differs from the one it last reported.
 */
#include "platform/network/Reachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QPointer>

namespace platform {
namespace {

// A function-local static is made on first use, which avoids any order-of-initialisation problem
// between files.
std::optional<bool> & override()
{
    static std::optional<bool> value;
    return value;
}

QPointer<Reachability> &notifier()
{
    // The QPointer turns null when the application deletes its child, so a later changes() makes a
    // new notifier.
    static QPointer<Reachability> instance;
    return instance;
}

QNetworkInformation *information()
{
    // The load is tried only while no backend exists. When none offers reachability, the instance
    // stays null and connected() counts as connected.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return QNetworkInformation::instance();
}

} // namespace

Reachability::Reachability()
    : QObject(QCoreApplication::instance())
    , m_reported(connected())
{
    if (QNetworkInformation *info = information())
        connect(info, &QNetworkInformation::reachabilityChanged, this, &Reachability::reportIfChanged);
}

Reachability *Reachability::changes()
{
    if (!notifier())
        notifier() = new Reachability;
    return notifier();
}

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
    // Reached only for a value outside the listed ones, which also counts as connected.
    return true;
}

void Reachability::setOverride(std::optional<bool> connected)
{
    override() = connected;
    // Without a notifier nobody listens, so nothing is reported. A notifier made later starts from
    // the override.
    if (notifier())
        notifier()->reportIfChanged();
}

void Reachability::reportIfChanged()
{
    const bool now = connected();
    if (now == m_reported)
        return;
    m_reported = now;
    Q_EMIT connectedChanged(now);
}

} // namespace platform
