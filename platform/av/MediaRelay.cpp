#include "platform/av/MediaRelay.h"

#include "platform/av/MediaRelayRegistry.h"
#include "platform/av/MediaRelayServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The relay's thread, its listening socket and its network access, kept until the application
// object goes. The main thread waits inside the media back end while it opens an address, so the
// relay must never need the main thread.
class RelayService : public QObject
{
public:
    explicit RelayService(QObject *parent)
        : QObject(parent)
        , m_registry(std::make_shared<MediaRelayRegistry>())
    {
        m_thread.setObjectName(u"MediaRelay"_s);
        m_thread.start();
        // Whatever the relay owns is made on its thread, and goes with it.
        auto *home = new QObject;
        home->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, home, &QObject::deleteLater);
        quint16 port = 0;
        QMetaObject::invokeMethod(
            home, [home, registry = m_registry, &port] { port = (new MediaRelayServer(registry, home))->listen(); },
            Qt::BlockingQueuedConnection);
        m_registry->setPort(port);
    }

    ~RelayService() override
    {
        m_thread.quit();
        m_thread.wait();
    }

    const std::shared_ptr<MediaRelayRegistry> &registry() const { return m_registry; }

private:
    const std::shared_ptr<MediaRelayRegistry> m_registry;
    QThread m_thread;
};

} // namespace

MediaRelay::Lease::Lease(std::shared_ptr<MediaRelayRegistry> registry, QString token, QUrl address)
    : m_registry(std::move(registry))
    , m_token(std::move(token))
    , m_address(std::move(address))
{
}

MediaRelay::Lease::~Lease()
{
    m_registry->remove(m_token);
}

qsizetype MediaRelay::Lease::addressCount() const
{
    return m_registry->size(m_token);
}

std::unique_ptr<MediaRelay::Lease> MediaRelay::lease(const QUrl &remote)
{
    static QPointer<RelayService> service;
    if (!service)
        service = new RelayService(QCoreApplication::instance());
    const std::shared_ptr<MediaRelayRegistry> &registry = service->registry();
    const QString token = registry->add(remote);
    return std::make_unique<Lease>(registry, token, registry->address(token, 0, remote));
}

} // namespace platform
