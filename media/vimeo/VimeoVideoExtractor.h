#pragma once

#include "media/vimeo/VimeoVideo.h"
#include "platform/foundation/Error.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {
struct HttpResponse;
}

// Finds the playable MP4 files, the title and the thumbnails of a Vimeo video in the configuration
// document that Vimeo's embedded player loads. One extractor serves one extraction. The completion
// runs exactly once, with a video or with an error: on the main thread in a later turn once the
// configuration has been asked for, at once for a video id that cannot be asked for. A transport
// failure reaches it unchanged (network domain); everything else carries this extractor's domain.
class VimeoVideoExtractor : public QObject
{
    Q_OBJECT

public:
    using Completion =
        std::function<void(const std::optional<VimeoVideo> &video, const std::optional<platform::Error> &error)>;

    enum ErrorCode {
        InvalidVideoId = 0,
        InvalidConfigURL = 1,
        NoData = 2,
        UnreadableResponse = 3,
        NoProgressiveFiles = 4,
        NoVideoURL = 5,
    };

    static const QString domain;
    static constexpr int timeoutMs = 60000;

    // The player configuration's address, "{id}" standing for the video id.
    static QString configURL();

    VimeoVideoExtractor(const QString &videoId, QObject *parent);

    QString videoId() const { return m_videoId; }
    void setCompletion(Completion completion) { m_completion = std::move(completion); }

    // Extracts the video with this id, or with the last non-empty path component of url as its
    // id ("https://vimeo.com/123/" is 123). The extraction ends unanswered when context goes.
    static void extractVideo(const QString &id, QObject *context, Completion completion);
    static void extractVideo(const QUrl &url, QObject *context, Completion completion);

    // Asks for the configuration; handleConfigResponse reads the answer.
    void requestConfig();
    void handleConfigResponse(const platform::HttpResponse &response);

private:
    void finish(const std::optional<VimeoVideo> &video, const std::optional<platform::Error> &error);
    void fail(ErrorCode code, const QString &description, const QString &reason);
    static platform::Error error(ErrorCode code, const QString &description, const QString &reason);

    QString m_videoId;
    Completion m_completion;
};
