#include "social/photos/PhotosClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/network/HttpClient.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

void fetchAndParse(std::shared_ptr<const PhotosProvider> provider, const QStringList &params, qint64 page,
                   QObject *context, PhotosCompletion completion)
{
    const std::optional<QUrl> address = provider->requestUrl(params, page);
    if (!address) {
        failForInvalidConfiguration(context, std::move(completion));
        return;
    }
    // The query carries the key.
    const QString shown = platform::UrlPolicy::redacted(*address);
    platform::log(u"Requesting: "_s + shown);
    platform::HttpClient::get(*address, context, [=, completion = std::move(completion)](const platform::HttpResponse &response) {
        if (response.isTransportFailure() || response.body.isEmpty()) {
            platform::log(response.isTransportFailure() ? response.errorText : u"The answer from %1 is empty"_s.arg(shown));
            completion(false, std::nullopt);
            return;
        }
        // The completion runs only while context lives, so it may start more work for it.
        platform::runInBackground<QList<Photo>>(
            context, [provider, params, response] { return provider->parseRequest(params, response.text()); },
            [completion](QList<Photo> photos) { completion(true, photos); });
    });
}

} // namespace

void PhotosClient::requestPhotos(const Provider &provider, const QStringList &params, qint64 page, QObject *context,
                                 PhotosCompletion completion) const
{
    std::visit(
        [&](const auto &source) {
            using Source = std::decay_t<decltype(source)>;
            if constexpr (std::is_same_v<Source, WordpressProvider>)
                source.fetchPhotos(params, page, context, std::move(completion));
            else
                fetchAndParse(std::make_shared<const Source>(source), params, page, context, std::move(completion));
        },
        provider);
}
