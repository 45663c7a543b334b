#include "platform/av/MediaRelay.h"

#include "platform/av/MediaRelayRegistry.h"
#include "platform/av/MediaRelayServer.h"
#include "platform/av/WorkerThread.h"
#include "platform/foundation/ApplicationExit.h"

#include <future>

using namespace Qt::StringLiterals;

namespace platform {

// The relay's thread, which owns its server and so its connections and network access, and the
// registry they serve. The main thread waits inside the media back end while it opens an address,
// so the relay never needs the main thread.
class MediaRelay::Service
{
public:
    Service()
        : m_registry(std::make_shared<MediaRelayRegistry>())
        , m_thread(u"MediaRelay"_s)
    {
        // Whatever the relay owns is made on its thread.
        std::promise<MediaRelayServer *> made;
        m_thread.post([&] {
            auto *server = m_thread.adopt(new MediaRelayServer(m_registry));
            m_registry->setPort(server->listen());
            made.set_value(server);
        });
        m_server = made.get_future().get();
    }

    const std::shared_ptr<MediaRelayRegistry> &registry() const { return m_registry; }

    void endLease(const QString &token)
    {
        m_registry->remove(token);
        // Once the relay has ended, there is nothing left to close.
        m_thread.post([server = m_server, token] { server->endLease(token); });
    }

    // Closes the server, its connections and their fetches, on the relay's thread, which then ends.
    void end()
    {
        m_thread.end();
        m_thread.wait();
    }

private:
    const std::shared_ptr<MediaRelayRegistry> m_registry;
    WorkerThread m_thread;
    MediaRelayServer *m_server = nullptr; // m_thread's
};

MediaRelay::Lease::Lease(std::shared_ptr<Service> service, QString token, QUrl address)
    : m_service(std::move(service))
    , m_token(std::move(token))
    , m_address(std::move(address))
{
}

MediaRelay::Lease::~Lease()
{
    m_service->endLease(m_token);
}

qsizetype MediaRelay::Lease::addressCount() const
{
    return m_service->registry()->size(m_token);
}

std::unique_ptr<MediaRelay::Lease> MediaRelay::lease(const QUrl &remote)
{
    static const std::shared_ptr<Service> service = [] {
        auto made = std::make_shared<Service>();
        atApplicationExit(ExitStage::Relay, [made] { made->end(); });
        return made;
    }();
    const std::shared_ptr<MediaRelayRegistry> &registry = service->registry();
    const QString token = registry->add(remote);
    return std::make_unique<Lease>(service, token, registry->address(token, 0, remote));
}

} // namespace platform
