#include "platform/av/HlsPlaylist.h"

using namespace Qt::StringLiterals;

namespace platform::HlsPlaylist {
namespace {

constexpr QByteArrayView uriAttribute = "URI=\"";

// Collects the pieces around each address as the lines go by.
class Splitter
{
public:
    explicit Splitter(const QUrl &base)
        : m_base(base)
    {
    }

    void text(QByteArrayView text) { m_piece += text; }
    void address(QByteArrayView reference)
    {
        m_parts.pieces.append(std::exchange(m_piece, {}));
        m_parts.addresses.append(m_base.resolved(QUrl(QString::fromUtf8(reference.trimmed()))));
    }
    Parts finish()
    {
        m_parts.pieces.append(std::exchange(m_piece, {}));
        return std::move(m_parts);
    }

private:
    const QUrl m_base;
    QByteArray m_piece;
    Parts m_parts;
};

// A tag line, with the value of each of its URI attributes taken as an address.
void splitTag(QByteArrayView tag, Splitter &splitter)
{
    qsizetype copied = 0;
    for (qsizetype found; (found = tag.indexOf(uriAttribute, copied)) >= 0;) {
        const qsizetype start = found + uriAttribute.size();
        const qsizetype end = tag.indexOf('"', start);
        if (end < 0)
            break;
        splitter.text(tag.sliced(copied, start - copied));
        splitter.address(tag.sliced(start, end - start));
        copied = end;
    }
    splitter.text(tag.sliced(copied));
}

} // namespace

bool isPlaylist(const QByteArray &contentType, const QUrl &url)
{
    return contentType.toLower().contains("mpegurl") || url.path().endsWith(".m3u8"_L1, Qt::CaseInsensitive);
}

Parts split(const QByteArray &playlist, const QUrl &base)
{
    Splitter splitter(base);
    const QByteArrayView text(playlist);
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start).trimmed();
        if (line.startsWith('#'))
            splitTag(line, splitter);
        else if (!line.isEmpty())
            splitter.address(line);
        if (end < text.size())
            splitter.text("\n");
        start = end + 1;
    }
    return splitter.finish();
}

QByteArray rewritten(const Parts &playlist, const QByteArrayList &replacements)
{
    Q_ASSERT(replacements.size() + 1 == playlist.pieces.size());
    qsizetype size = 0;
    for (const QByteArrayList *list : {&playlist.pieces, &replacements})
        for (const QByteArray &piece : *list)
            size += piece.size();
    QByteArray text;
    text.reserve(size);
    text += playlist.pieces.constFirst();
    for (qsizetype index = 0; index < replacements.size(); ++index) {
        text += replacements.at(index);
        text += playlist.pieces.at(index + 1);
    }
    return text;
}

} // namespace platform::HlsPlaylist
