/*
 * Fetches the Vimeo player configuration for one video id and reads it into a VimeoVideo.
 * extractVideo makes an extractor owned by context, wraps the completion so the extractor deletes
 * itself after answering, and calls requestConfig. requestConfig builds the address and sends the
 * GET, and handleConfigResponse checks the document step by step, with each failure ending through
 * fail. finish empties the stored completion before calling it, so at most one answer goes out.
 */
#include "media/vimeo/VimeoVideoExtractor.h"

#include "app/config/Config.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kInvalidVideoId = u"Invalid video id"_s;
const QString kNoMp4 = u"Failed to retrive mp4 video url"_s;
const QString kUnparsable = u"Failed to parse Vimeo response"_s;

// A text that makes a web address; anything else would be played or shown from elsewhere.
std::optional<QUrl> webUrl(const QJsonValue &value)
{
    // A missing, non-text or empty value makes no address.
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const QUrl url(value.toString(), QUrl::StrictMode);
    // Parsing is strict, and a parsed address must still pass the policy's web check.
    if (!url.isValid() || !platform::UrlPolicy::isWebUrl(url))
        return std::nullopt;
    return url;
}

// map[key] = the address in value; a value that makes none takes the key's entry away.
template <typename Key>
void setOrRemove(QHash<Key, QUrl> &map, Key key, const QJsonValue &value)
{
    // A later unusable value removes an earlier good one. For example, two "720p" files whose
    // second url is "" leave no 720p entry.
    if (const std::optional<QUrl> url = webUrl(value))
        map.insert(key, *url);
    else
        map.remove(key);
}

} // namespace

const QString VimeoVideoExtractor::domain = u"com.tavrell.ios.VimeoVideoExtractor"_s;

QString VimeoVideoExtractor::configURL()
{
    // requestConfig substitutes the encoded id for "{id}".
    return Config::vimeoPlayerRoot() + "/video/{id}/config"_L1;
}

VimeoVideoExtractor::VimeoVideoExtractor(const QString &videoId, QObject *parent)
    : QObject(parent)
    , m_videoId(videoId)
{
}

void VimeoVideoExtractor::extractVideo(const QString &id, QObject *context, Completion completion)
{
    Q_ASSERT(context);
    // Because the extractor is parented to context, it goes when context goes, and no answer
    // comes.
    auto *extractor = new VimeoVideoExtractor(id, context);
    if (completion) {
        // deleteLater defers destruction, so the extractor is still alive while the wrapped
        // completion runs.
        extractor->setCompletion([extractor, completion = std::move(completion)](auto &video, auto &error) {
            extractor->deleteLater();
            completion(video, error);
        });
    } else {
        // It only reports the missing completion.
        extractor->deleteLater();
    }
    // Without a completion this call only logs, and the deferred delete then frees the extractor.
    extractor->requestConfig();
}

void VimeoVideoExtractor::extractVideo(const QUrl &url, QObject *context, Completion completion)
{
    const QStringList components = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    const QString id = components.isEmpty() ? QString() : QUrl::fromPercentEncoding(components.last().toUtf8());
    if (id.isEmpty()) {
        // This answer is synchronous, and no extractor is made.
        if (completion)
            completion(std::nullopt, error(InvalidVideoId, kInvalidVideoId, u"Failed to parse the video id"_s));
        else
            platform::log(u"ERROR: Invalid completion handler"_s);
        return;
    }
    extractVideo(id, context, std::move(completion));
}

void VimeoVideoExtractor::requestConfig()
{
    if (!m_completion) {
        platform::log(u"ERROR: Invalid completion handler"_s);
        return;
    }
    // An empty id fails synchronously, before any request.
    if (m_videoId.isEmpty()) {
        fail(InvalidVideoId, kInvalidVideoId, kInvalidVideoId);
        return;
    }
    // The id is one path segment whatever it holds ("/", "?", "#").
    const QString encodedId = QString::fromLatin1(QUrl::toPercentEncoding(m_videoId));
    // replace changes the returned copy, not a shared template.
    const QUrl address(configURL().replace("{id}"_L1, encodedId), QUrl::StrictMode);
    if (!address.isValid() || !platform::UrlPolicy::isWebUrl(address)) {
        fail(InvalidConfigURL, u"Failed to retrieve video URL"_s, u"Failed to retrieve video URL"_s);
        return;
    }
    // The request is limited to timeoutMs, that is 60 seconds.
    platform::HttpClient::get(
        address, this, [this](const platform::HttpResponse &response) { handleConfigResponse(response); }, {},
        platform::RequestLimits{timeoutMs});
}

void VimeoVideoExtractor::handleConfigResponse(const platform::HttpResponse &response)
{
    // The status is not looked at: whatever document came back is read.
    if (response.isTransportFailure()) {
        // The transport's own error code and text go out unchanged, in the network domain.
        finish(std::nullopt, platform::Error{platform::Error::networkDomain(), int(response.error), response.errorText,
                                             response.errorText});
        return;
    }
    if (response.body.isEmpty()) {
        fail(NoData, u"Invalid response"_s, u"Invalid response from Vimeo"_s);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(UnreadableResponse, kUnparsable, kUnparsable);
        return;
    }
    if (!document.isObject()) {
        fail(UnreadableResponse, u"Invalid response"_s, kUnparsable);
        return;
    }
    const QJsonObject root = document.object();
    const QJsonValue progressive = root["request"_L1]["files"_L1]["progressive"_L1];
    const QJsonArray files = progressive.toArray();
    // Every entry must be an object. An empty array passes here but then ends in NoVideoURL below.
    if (!progressive.isArray() || std::any_of(files.begin(), files.end(), [](auto file) { return !file.isObject(); })) {
        fail(NoProgressiveFiles, kNoMp4, kNoMp4);
        return;
    }

    VimeoVideo video;
    // A missing title leaves an empty text.
    video.title = root["video"_L1]["title"_L1].toString();
    const QJsonObject thumbs = root["video"_L1]["thumbs"_L1].toObject();
    for (auto thumb = thumbs.begin(); thumb != thumbs.end(); ++thumb) {
        // Keys outside the table all map to QualityUnknown and share one entry, so the last such
        // key wins.
        if (thumb.value().isString())
            setOrRemove(video.thumbnailURL, vimeoThumbnailQuality(thumb.key()), thumb.value());
    }
    for (const QJsonValue file : files) {
        const QJsonValue quality = file["quality"_L1];
        const QJsonValue url = file["url"_L1];
        // Entries whose quality or url is not a text are skipped.
        if (quality.isString() && url.isString())
            setOrRemove(video.videoURL, vimeoVideoQuality(quality.toString()), url);
    }
    // The video fails when no file gave a usable address.
    if (video.videoURL.isEmpty()) {
        fail(NoVideoURL, kNoMp4, kNoMp4);
        return;
    }
    finish(video, std::nullopt);
}

void VimeoVideoExtractor::finish(const std::optional<VimeoVideo> &video, const std::optional<platform::Error> &error)
{
    // Emptying m_completion before the call makes any later finish do nothing.
    if (const Completion completion = std::exchange(m_completion, {}))
        completion(video, error);
}

void VimeoVideoExtractor::fail(ErrorCode code, const QString &description, const QString &reason)
{
    finish(std::nullopt, error(code, description, reason));
}

platform::Error VimeoVideoExtractor::error(ErrorCode code, const QString &description, const QString &reason)
{
    return {domain, code, description, reason};
}
