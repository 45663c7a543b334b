/*
 * Shows one video on a DetailPage: a header picture with a play button, the title, an
 * author-and-date line, the description and a strip of related videos. The opener sets video and
 * params before the view loads. loadView builds the page, and viewDidLoad fills it and asks
 * YouTube for related videos, which are appended to the strip when they arrive. Tapping play picks
 * one path: a YouTube player screen, a platform player fed by Vimeo extraction, or the video's own
 * file. Choosing a related video segues to another instance of this class and hands it that video
 * and the same params.
 */
#include "media/video/VideoDetailViewController.h"

#include "app/bars/GradientStyle.h"
#include "articles/web/ArticleWebView.h"
#include "articles/web/DetailPage.h"
#include "listkit/cells/ImageView.h"
#include "listkit/detail/DetailHeader.h"
#include "media/video/YoutubePlayerViewController.h"
#include "media/vimeo/VimeoVideoExtractor.h"
#include "media/youtube/YoutubeClient.h"
#include "platform/av/MediaPlayer.h"
#include "platform/av/MediaPlayerViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/UrlPolicy.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Segue.h"
#include "platform/ui/Storyboard.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
constexpr int relatedStripHeight = 200;
constexpr int playButtonSize = 64;
const QColor headerBackground(0x1c, 0x1c, 0x1e);
// Until its picture is in, the header keeps the shape of a video frame; the picture's own
// proportions win once it has them.
constexpr double videoFrameAspect = 9.0 / 16.0;
constexpr int videoFramePriority = 250;

QPushButton *makePlayButton()
{
    auto *button = new QPushButton;
    button->setFixedSize(playButtonSize, playButtonSize);
    button->setIcon(platform::Resources::image(u"btn_play"_s));
    // The icon takes half the button: 32 of its 64 pixels.
    button->setIconSize(QSize(playButtonSize / 2, playButtonSize / 2));
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(platform::Strings::localized(u"play"_s));
    return button;
}

// Hands the player screen a player of file and starts it.
void play(platform::MediaPlayerViewController *screen, const QUrl &file)
{
    platform::MediaPlayer *media = platform::MediaPlayer::create();
    media->setSource(file);
    screen->setPlayer(media);
    media->play();
}
} // namespace

VideoDetailViewController::VideoDetailViewController(QObject *parent)
    : ViewController(parent)
{
}

DetailPage *VideoDetailViewController::page() const
{
    return m_page;
}

ImageView *VideoDetailViewController::imageView() const
{
    // The view must be loaded first, because m_page is only set in loadView.
    return m_page->header()->imageView();
}

QPushButton *VideoDetailViewController::postActionButton() const
{
    return m_postActionButton;
}

platform::BarButtonItem *VideoDetailViewController::shareItem() const
{
    return m_shareItem;
}

void VideoDetailViewController::loadView()
{
    m_postActionButton = makePlayButton();
    // The play button is made first because the page takes it in its configuration, together with
    // the strip title and its 200-pixel height.
    m_page = new DetailPage(this, {platform::Strings::localized(u"related_videos"_s), relatedStripHeight,
                                   m_postActionButton});
    ImageView *header = m_page->header()->imageView();
    // The header paints the dark colour itself, so the frame is dark rather than transparent until
    // the picture arrives.
    header->setAutoFillBackground(true);
    QPalette dark = header->palette();
    dark.setColor(QPalette::Window, headerBackground);
    header->setPalette(dark);
    header->addConstraint(
        std::make_shared<AspectRatioConstraint>(AspectRatioConstraint{videoFrameAspect, videoFramePriority}));
    setView(m_page->view());
}

void VideoDetailViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    navigationItem()->setLargeTitleDisplayMode(platform::NavigationItem::LargeTitleDisplayMode::Never);

    // The strip is set up before loadRelated so that the request's answer has a collection to
    // reload.
    m_page->setUpRelatedStrip(&m_strip);
    // The segue reads the strip's selection in prepareForSegue to find which video was chosen.
    m_strip.chosen = [this] { performSegue(u"showVideo"_s); };
    loadRelated();

    m_shareItem = new platform::BarButtonItem(platform::Strings::localized(u"share"_s));
    // Sharing is enabled only for a video that has a link; shareButtonTapped checks the same thing
    // again.
    m_shareItem->setEnabled(video && video->link);
    connect(m_shareItem, &platform::BarButtonItem::triggered, this, &VideoDetailViewController::shareButtonTapped);
    navigationItem()->setRightBarButtonItems({m_shareItem});

    // With no video, a default Video is used, so the title and the author-and-date parts fall back
    // to empty text.
    const Video shown = video ? *video : Video();
    m_page->nameLabel()->setText(shown.title.value_or(QString()));
    loadContentHtml();
    m_page->subTitleLabel()->setText(
        platform::Strings::format(platform::Strings::localized(u"date_author"_s),
                                  {shown.authorTitle.value_or(QString()), shown.publishedAt.value_or(QString())}));
    loadHeader();

    applyGradientStyle(m_postActionButton);
    connect(m_postActionButton, &QPushButton::clicked, this, &VideoDetailViewController::postActionButtonTapped);
}

void VideoDetailViewController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // The header lays itself out on every layout pass, keeping it in step with the page's current
    // size.
    m_page->header()->layout();
}

void VideoDetailViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_page->header()->disappear();
}

void VideoDetailViewController::loadHeader()
{
    // The high-quality thumbnail wins. Without one, the header takes a still from the direct file
    // address, which may itself be nullopt.
    const std::optional<QString> picture = video ? video->thumbnails.high.url : std::nullopt;
    if (picture)
        m_page->header()->load(m_page->scrollView(), picture);
    else
        m_page->header()->loadVideoStill(m_page->scrollView(), video ? video->directUrl : std::nullopt);
}

void VideoDetailViewController::loadContentHtml()
{
    ArticleWebView *description = m_page->contentWebView();
    description->setFrameLinksNavigateInPlace(true);
    description->openLinksFrom(this);
    const QString text = video ? video->description.value_or(QString()) : QString();
    // YouTube and Vimeo describe their videos in plain text; a WordPress post's content is HTML.
    if (video && (video->youtubeId || video->vimeoId))
        description->loadPlainText(text);
    else
        description->loadArticle(text);
}

void VideoDetailViewController::loadRelated()
{
    const QStringList arguments = params.value_or(QStringList());
    // Related videos need a YouTube id and at least three arguments, the third being the API key.
    // Params of ["a", "b"] hide the strip.
    if (!video || !video->youtubeId || arguments.size() < 3) {
        m_page->hideRelated();
        return;
    }
    YoutubeClient::requestVideos(
        *video->youtubeId, arguments.at(2), YoutubeRequestType::related, std::nullopt, std::nullopt, this,
        [this](bool success, const std::optional<QString> &, const QList<std::shared_ptr<Video>> &videos) {
            if (!success) {
                m_page->hideRelated();
                return;
            }
            // Results are appended to the strip; a failed request hides the strip instead.
            m_strip.items.append(videos);
            m_page->relatedCollection()->reloadData();
        });
}

void VideoDetailViewController::prepareForSegue(platform::Segue &segue, const QVariant &sender)
{
    Q_UNUSED(sender)
    auto *destination = qobject_cast<VideoDetailViewController *>(segue.destination());
    // Other segues, or a destination of another type, are ignored.
    if (segue.identifier() != u"showVideo" || !destination)
        return;
    const std::shared_ptr<Video> chosen = m_strip.selectedItem(m_page->relatedCollection());
    // With nothing selected, the destination keeps its own empty video.
    if (!chosen)
        return;
    destination->video = chosen;
    // Passing params on lets the next screen ask for its own related videos with the same key.
    destination->params = params;
}

void VideoDetailViewController::shareButtonTapped()
{
    if (!video || !video->link)
        return;
    // Only the video's link is shared.
    platform::ActivitySheet::present(this, new platform::ActivitySheet({*video->link}, {}));
}

void VideoDetailViewController::postActionButtonTapped()
{
    // One player at a time: a second one would find no room to be presented.
    if (!video || presentedViewController())
        return;
    if (video->youtubeId) {
        // A YouTube video goes to its own player screen; no platform player is made.
        playOnYoutube(*video->youtubeId);
        return;
    }
    // The player shows at once; the Vimeo file follows when its configuration has been read.
    auto *screen = new platform::MediaPlayerViewController;
    // The player is presented before its file is known, so every later path ends in either play()
    // or showFailure().
    present(screen, true);
    if (video->vimeoId)
        playVimeo(*video->vimeoId, screen);
    else
        playDirect(screen);
}

void VideoDetailViewController::playOnYoutube(const QString &youtubeId)
{
    auto *player =
        platform::Storyboard::main().instantiateAs<YoutubePlayerViewController>(u"YoutubePlayerViewController"_s);
    // If the storyboard yields no such screen, nothing is presented and the tap has no effect.
    if (!player)
        return;
    player->videoId = youtubeId;
    present(player, true);
}

void VideoDetailViewController::playVimeo(const QString &vimeoId, platform::MediaPlayerViewController *screen)
{
    // The extraction belongs to the player screen: closing it drops the answer.
    QPointer<platform::MediaPlayerViewController> player = screen;
    VimeoVideoExtractor::extractVideo(
        vimeoId, screen, [player](const std::optional<VimeoVideo> &found, const std::optional<platform::Error> &error) {
            if (error)
                platform::log(u"Error = "_s + error->localizedDescription);
            else if (!found)
                platform::log(u"Invalid video object"_s);
            // The 720p file is the one the app plays: without it, the screen says that nothing plays.
            const QUrl file = found ? found->videoURL.value(VimeoVideoQuality::Quality720p) : QUrl();
            if (!player)
                return;
            if (file.isEmpty())
                player->showFailure();
            else
                play(player, file);
        });
}

void VideoDetailViewController::playDirect(platform::MediaPlayerViewController *screen)
{
    // This runs only from postActionButtonTapped, which has already checked video. A missing
    // directUrl becomes an empty, invalid URL and ends in failure.
    const QUrl file(video->directUrl.value_or(QString()), QUrl::StrictMode);
    if (!file.isValid() || !platform::UrlPolicy::isWebUrl(file)) {
        platform::log(u"No video file to play"_s);
        screen->showFailure();
        return;
    }
    play(screen, file);
}
