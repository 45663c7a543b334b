#include "platform/av/HlsPlaylist.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace platform::HlsPlaylist {

bool isPlaylist(const QByteArray &contentType, const QUrl &url)
{
    return contentType.toLower().contains("mpegurl") || url.path().endsWith(".m3u8"_L1, Qt::CaseInsensitive);
}

QByteArray rewritten(const QByteArray &playlist, const QUrl &base, const std::function<QUrl(const QUrl &)> &relay)
{
    static const QRegularExpression uriAttribute(uR"re(URI="([^"]*)")re"_s);
    const auto relayed = [&](const QString &reference) {
        return QString::fromLatin1(relay(base.resolved(QUrl(reference.trimmed()))).toEncoded());
    };
    QStringList lines = QString::fromUtf8(playlist).split(u'\n');
    for (QString &line : lines) {
        const QString content = line.trimmed();
        if (content.isEmpty())
            continue;
        if (!content.startsWith(u'#')) {
            line = relayed(content);
            continue;
        }
        QString tag;
        qsizetype copied = 0;
        for (const QRegularExpressionMatch &match : uriAttribute.globalMatch(content)) {
            tag += content.mid(copied, match.capturedStart(1) - copied) + relayed(match.captured(1));
            copied = match.capturedEnd(1);
        }
        line = tag + content.mid(copied);
    }
    return lines.join(u'\n').toUtf8();
}

} // namespace platform::HlsPlaylist
