/*
 * Drives a detail screen's header. load and loadVideoStill go through begin, which takes the
 * screen's navigation controller, watches the screen's view for show and hide, follows the page's
 * vertical scroll bar, and shows either the picture or the spacer. The picture starts as a
 * placeholder and is replaced when the loader or thumbnailer calls back, through a QPointer so
 * that a deleted image view is skipped. Each bar change is kept in m_barTransparent, which
 * disappear reads from the next detail's header to restore that header's bar state.
 */
#include "listkit/detail/DetailHeader.h"

#include "listkit/cells/ImageView.h"
#include "listkit/cells/ThumbnailForVideoUrl.h"
#include "listkit/detail/TransparentBar.h"
#include "listkit/detail/WidePicture.h"
#include "platform/foundation/Resources.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {
// Space above the title without a picture, where the content starts below the bar.
constexpr int plainTopSpace = 10;
constexpr double pictureFadeSeconds = 0.25;
} // namespace

DetailHeader::DetailHeader(platform::ViewController *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_imageView(new ImageView)
    , m_spacer(new QWidget)
{
    auto *tap = new platform::TapGestureRecognizer(this);
    tap->attachTo(m_imageView);
    connect(tap, &platform::GestureRecognizer::actionTriggered, this, [this](platform::GestureRecognizer *recognizer) {
        // Only the end of a tap emits pictureTapped, not its start or any other state.
        if (recognizer->state() == platform::GestureRecognizer::State::Ended)
            Q_EMIT pictureTapped();
    });
}

// The picture and the spacer belong to whichever widget holds them; one the screen did not place
// (a screen with a picture may leave the spacer out) is the header's.
DetailHeader::~DetailHeader()
{
    // The cast lets both QPointers share one initializer list; a widget its holder already deleted
    // reads as null and is skipped.
    for (QWidget *widget : {static_cast<QWidget *>(m_imageView.data()), m_spacer.data()}) {
        if (widget && !widget->parent())
            delete widget;
    }
}

ImageView *DetailHeader::imageView() const
{
    return m_imageView;
}

QWidget *DetailHeader::spacer() const
{
    return m_spacer;
}

TransparentBar *DetailHeader::bar() const
{
    // Null without a navigation controller, once it is gone, or when it does not implement
    // TransparentBar.
    return dynamic_cast<TransparentBar *>(m_navigation.data());
}

int DetailHeader::spacerHeight() const
{
    TransparentBar *transparentBar = bar();
    return transparentBar && transparentBar->screensExtendUnderBar() ? transparentBar->getNavigationBarHeight()
                                                                     : plainTopSpace;
}

void DetailHeader::load(QScrollArea *page, const std::optional<QString> &picture)
{
    begin(page, picture.has_value());
    if (picture)
        loadPicture(*picture);
}

void DetailHeader::loadVideoStill(QScrollArea *page, const std::optional<QString> &videoAddress)
{
    // A video always counts as having a picture, so the bar turns transparent even with no
    // address, when only the placeholder shows.
    begin(page, true);
    showPlaceholder();
    if (!videoAddress)
        return;
    // The callback holds this copy rather than this, so it needs nothing of the header when it
    // runs.
    QPointer<ImageView> imageView = m_imageView;
    thumbnailForVideoUrl(*videoAddress, m_imageView,
                         [imageView](const QImage &still) { showArrived(imageView, still); });
}

void DetailHeader::begin(QScrollArea *page, bool picture)
{
    m_navigation = m_screen ? m_screen->navigationController() : nullptr;
    m_page = page;
    m_hasPicture = picture;
    if (m_screen)
        m_screen->view()->installEventFilter(this);
    connect(page->verticalScrollBar(), &QScrollBar::valueChanged, this, &DetailHeader::pageScrolled);
    m_imageView->setVisible(picture);
    m_spacer->setVisible(!picture);
    if (picture)
        setBarTransparent(true);
}

void DetailHeader::showPlaceholder()
{
    const QIcon placeholder = platform::Resources::image(u"default_placeholder"_s);
    if (!placeholder.isNull())
        m_imageView->setImage(placeholder.pixmap(placeholder.availableSizes().value(0, QSize(600, 400))).toImage());
    m_imageView->updateAspectRatio();
}

void DetailHeader::loadPicture(const QString &address)
{
    showPlaceholder();
    QPointer<ImageView> imageView = m_imageView;
    platform::ImageLoader::load(QUrl(address), m_imageView,
                                [imageView](const QImage &image) { showArrived(imageView, image); });
}

void DetailHeader::showArrived(ImageView *imageView, const QImage &picture)
{
    if (!imageView)
        return;
    if (!picture.isNull())
        imageView->setImage(picture, pictureFadeSeconds);
    imageView->updateAspectRatio();
}

void DetailHeader::layout()
{
    if (!hasPicture())
        m_spacer->setFixedHeight(spacerHeight());
    capPictureHeight();
}

void DetailHeader::capPictureHeight()
{
    if (!m_screen || !m_screen->isViewLoaded())
        return;
    // Without a cap the maximum goes back to the widget size limit, which clears an earlier cap.
    m_imageView->setMaximumHeight(widePictureHeightCap(m_screen->view()->window()).value_or(QWIDGETSIZE_MAX));
}

bool DetailHeader::pictureUnderBar(int offset) const
{
    TransparentBar *transparentBar = bar();
    // E.g. a 300-high picture under an 88-high bar: transparent for offsets below 212, opaque from
    // 212 on.
    return transparentBar && offset < m_imageView->height() - transparentBar->getNavigationBarHeight();
}

void DetailHeader::pageScrolled(int offset)
{
    if (hasPicture() && bar())
        setBarTransparent(pictureUnderBar(offset));
}

void DetailHeader::setBarTransparent(bool on, bool animated)
{
    m_barTransparent = on;
    if (TransparentBar *transparentBar = bar())
        transparentBar->turnTransparencyOn(on, animated);
}

bool DetailHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Only show and hide events Qt itself sends count, not those from the window system.
    if (!event->spontaneous() && m_screen && watched == m_screen->view()) {
        // The first show is the load's: the bar is set already and the picture not laid out yet.
        if (event->type() == QEvent::Hide)
            m_hiddenOnce = true;
        else if (event->type() == QEvent::Show && m_hiddenOnce)
            reappear();
    }
    return QObject::eventFilter(watched, event);
}

void DetailHeader::reappear()
{
    if (!hasPicture() || !bar() || !m_page)
        return;
    // A screen pushed over this one started below an opaque bar, and this page with it. Turning
    // the bar transparent lets the page reach under it again; the offset then decides the bar.
    setBarTransparent(true, false);
    // First transparent so that the page reaches under the bar, then opaque at once if the offset
    // is past the picture; neither change animates.
    if (!pictureUnderBar(m_page->verticalScrollBar()->value()))
        setBarTransparent(false, false);
}

void DetailHeader::disappear()
{
    TransparentBar *transparentBar = bar();
    if (!transparentBar)
        return;
    platform::ViewController *shown = m_navigation ? m_navigation->topViewController() : nullptr;
    // Only a header that is a direct child of the shown screen counts; finding this same header
    // means this screen is still on top, and the bar goes opaque.
    auto *next = shown ? shown->findChild<DetailHeader *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    transparentBar->turnTransparencyOn(next && next != this && next->m_barTransparent, true);
}
