#include "platform/network/TrustStore.h"

#include <QSslConfiguration>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace platform {

TrustStore::~TrustStore()
{
    X509_STORE_free(m_store);
}

void TrustStore::refresh()
{
    // The same list is the same data, which compares at once.
    const QList<QSslCertificate> added = QSslConfiguration::defaultConfiguration().caCertificates();
    if (m_store && added == m_added)
        return;
    X509_STORE_free(m_store);
    m_store = X509_STORE_new();
    X509_STORE_set_default_paths(m_store);
    for (const QSslCertificate &certificate : added) {
        const QByteArray der = certificate.toDer();
        const auto *bytes = reinterpret_cast<const unsigned char *>(der.constData());
        if (X509 *parsed = d2i_X509(nullptr, &bytes, der.size())) {
            X509_STORE_add_cert(m_store, parsed); // one the system trusts already is kept once
            X509_free(parsed);
        }
    }
    m_added = added;
}

void TrustStore::apply(ssl_ctx_st *context)
{
    if (!m_store)
        refresh();
    SSL_CTX_set1_cert_store(context, m_store);
}

} // namespace platform
