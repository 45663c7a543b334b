#include "platform/av/MediaRelayRegistry.h"

#include "platform/foundation/UrlPolicy.h"

#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace platform {

void MediaRelayRegistry::setPort(quint16 port)
{
    m_port = port;
}

QString MediaRelayRegistry::add(const QUrl &remote)
{
    quint64 random[2];
    QRandomGenerator::system()->fillRange(random);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex());
    std::lock_guard lock(m_mutex);
    // Nothing but the web is fetched: a token for anything else serves nothing.
    m_tokens.insert(token, UrlPolicy::isWebUrl(remote) ? Entries{{remote}, {{remote, 0}}} : Entries{});
    return token;
}

void MediaRelayRegistry::remove(const QString &token)
{
    std::lock_guard lock(m_mutex);
    m_tokens.remove(token);
}

std::optional<MediaRelayRegistry::Entry> MediaRelayRegistry::entryAt(const QString &path) const
{
    const QStringList parts = path.split(u'/');
    if (parts.size() != 3 || !parts.at(0).isEmpty())
        return std::nullopt;
    bool numeric = false;
    const int index = parts.at(2).section(u'.', 0, 0).toInt(&numeric);
    std::lock_guard lock(m_mutex);
    const auto found = m_tokens.constFind(parts.at(1));
    if (!numeric || found == m_tokens.cend() || index < 0 || index >= found->remotes.size())
        return std::nullopt;
    return Entry{parts.at(1), found->remotes.at(index)};
}

QUrl MediaRelayRegistry::relayAddress(const QString &token, const QUrl &remote)
{
    const QUrl nothing = address(token, -1, {});
    if (!UrlPolicy::isWebUrl(remote))
        return nothing;
    int index = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_tokens.find(token);
        if (found == m_tokens.end())
            return nothing;
        // A live playlist names the same segments again on every reload.
        index = found->indexes.value(remote, int(found->remotes.size()));
        if (index == found->remotes.size()) {
            found->remotes.append(remote);
            found->indexes.insert(remote, index);
        }
    }
    return address(token, index, remote);
}

QUrl MediaRelayRegistry::address(const QString &token, int index, const QUrl &remote) const
{
    static const QRegularExpression plainExtension(u"^[A-Za-z0-9]{1,5}$"_s);
    const QString extension = remote.fileName().section(u'.', -1);
    const bool keepsExtension = remote.fileName().contains(u'.') && plainExtension.match(extension).hasMatch();
    QUrl local;
    local.setScheme(u"http"_s);
    local.setHost(u"127.0.0.1"_s);
    local.setPort(m_port);
    local.setPath(u"/%1/%2%3"_s.arg(token).arg(index).arg(keepsExtension ? u'.' + extension : QString()));
    return local;
}

} // namespace platform
