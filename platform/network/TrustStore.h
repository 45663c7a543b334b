#pragma once

#include <QList>
#include <QSslCertificate>

struct ssl_ctx_st;
struct x509_store_st;

namespace platform {

// What every https connection of the transfer thread checks its server's certificate against: the
// system's trust, and whatever the process's default TLS configuration adds to it (as a test that
// stands in for a trusted server does). Built once and shared by every connection, and built again
// when that configuration changes. The transfer thread's alone.
class TrustStore
{
public:
    TrustStore() = default;
    ~TrustStore();
    TrustStore(const TrustStore &) = delete;
    TrustStore &operator=(const TrustStore &) = delete;

    // Takes up what the default configuration adds now; before each https transfer.
    void refresh();
    // Makes a new connection's context check against it.
    void apply(ssl_ctx_st *context);

private:
    QList<QSslCertificate> m_added;
    x509_store_st *m_store = nullptr;
};

} // namespace platform
