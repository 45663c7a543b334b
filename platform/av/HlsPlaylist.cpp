#include "platform/av/HlsPlaylist.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace platform::HlsPlaylist {
namespace {

constexpr QByteArrayView uriAttribute = "URI=\"";
constexpr QByteArrayView variantTag = "#EXT-X-STREAM-INF";
constexpr QByteArrayView iFrameVariantTag = "#EXT-X-I-FRAME-STREAM-INF";
// Every tag a master playlist carries: its header, variants, renditions and session data.
constexpr std::array<QByteArrayView, 8> masterTags{
    "#EXTM3U",  "#EXT-X-VERSION", "#EXT-X-INDEPENDENT-SEGMENTS", "#EXT-X-MEDIA",
    variantTag, iFrameVariantTag, "#EXT-X-SESSION-DATA",         "#EXT-X-SESSION-KEY",
};

// Calls visit(line, ended) on each line of text, trimmed, with whether a line end follows it, for
// as long as visit returns true.
template <typename Visit>
void forEachLine(QByteArrayView text, Visit visit)
{
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        if (!visit(text.sliced(start, end - start).trimmed(), end < text.size()))
            return;
        start = end + 1;
    }
}

// "#EXT-X-MEDIA" of "#EXT-X-MEDIA:TYPE=AUDIO,...".
QByteArrayView tagName(QByteArrayView tag)
{
    const qsizetype colon = tag.indexOf(':');
    return colon < 0 ? tag : tag.first(colon);
}

bool namesVariants(QByteArrayView playlist)
{
    bool found = false;
    forEachLine(playlist, [&found](QByteArrayView line, bool) {
        const QByteArrayView name = tagName(line);
        found = name == variantTag || name == iFrameVariantTag;
        return !found;
    });
    return found;
}

// Which lines of a master go on, in turn: the tags a master carries, and the address that follows
// each variant's tag.
class MasterLines
{
public:
    bool keeps(QByteArrayView line)
    {
        if (!line.startsWith('#'))
            return !line.isEmpty() && std::exchange(m_variantAddressNext, false);
        const QByteArrayView name = tagName(line);
        if (name == variantTag)
            m_variantAddressNext = true;
        return std::find(masterTags.begin(), masterTags.end(), name) != masterTags.end();
    }

private:
    bool m_variantAddressNext = false;
};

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
    std::optional<MasterLines> master;
    if (namesVariants(playlist))
        master.emplace();
    forEachLine(playlist, [&](QByteArrayView line, bool ended) {
        if (master && !master->keeps(line))
            return true;
        if (line.startsWith('#'))
            splitTag(line, splitter);
        else if (!line.isEmpty())
            splitter.address(line);
        if (ended)
            splitter.text("\n");
        return true;
    });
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
