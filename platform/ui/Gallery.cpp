/*
 * Shows one picture at a time from a list of URLs, with a page counter and previous and next
 * buttons that appear only where such a page exists. setCurrentIndex is the one path for turning
 * the page, from the buttons, the arrow keys or a drag read by the view's event filter.
 * showCurrent redraws the page and asks for the current picture and its two neighbours. Loaded
 * images are cached by index, each index is requested at most once, and the shown picture is
 * rescaled from the cache after every layout.
 */
#include "platform/ui/Gallery.h"

#include "platform/network/ImageLoader.h"
#include "platform/ui/OverlayButton.h"
#include "platform/ui/PresentationHook.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace platform {

namespace {
// Horizontal travel, in the view's coordinates, between press and release needed to turn a page;
// shorter drags do nothing.
constexpr int dragToTurnPage = 60;
} // namespace

Gallery::Gallery(QList<QUrl> pictures, QObject *parent)
    : ViewController(parent)
    , m_pictures(std::move(pictures))
{
}

void Gallery::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("gallery"));
    root->setAttribute(Qt::WA_StyledBackground);
    root->setStyleSheet(QStringLiteral("#gallery{background:black;}"));
    auto *grid = new QGridLayout(root);
    grid->setContentsMargins(12, 12, 12, 12);

    m_picture = new QLabel(root);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(1, 1);
    // With Ignored policies the label's pixmap never drives the grid's size; the label simply
    // takes whatever room the grid gives it.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The picture spans the whole 3x3 grid, and the counter, the arrows and the close button sit
    // over its cells.
    grid->addWidget(m_picture, 0, 0, 3, 3);

    grid->addWidget(closeButton(this, root), 0, 0, Qt::AlignLeft | Qt::AlignTop);

    m_counter = new QLabel(root);
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setStyleSheet(QStringLiteral("color:white;font-size:15px;"));
    grid->addWidget(m_counter, 0, 1, Qt::AlignHCenter | Qt::AlignTop);

    m_previous = overlayButton(QStringLiteral("\u2039"), root);
    connect(m_previous, &QPushButton::clicked, this, [this] { setCurrentIndex(m_current - 1); });
    grid->addWidget(m_previous, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_next = overlayButton(QStringLiteral("\u203a"), root);
    connect(m_next, &QPushButton::clicked, this, [this] { setCurrentIndex(m_current + 1); });
    grid->addWidget(m_next, 1, 2, Qt::AlignRight | Qt::AlignVCenter);

    // The view's own filter sees every press, release and key: the picture and the counter do not
    // take them, so they reach the view once each.
    setView(root);
    showCurrent();
}

void Gallery::setCurrentIndex(int index)
{
    // Indices out of range or equal to the current one are ignored; before loadView the index is
    // only stored and shows when the view loads.
    if (index < 0 || index >= m_pictures.size() || index == m_current)
        return;
    m_current = index;
    if (isViewLoaded())
        showCurrent();
}

void Gallery::showCurrent()
{
    const int count = int(m_pictures.size());
    // With no pictures, the counter is blank and both arrows are hidden, since index 0 is neither
    // above 0 nor below the count.
    m_counter->setText(count ? QStringLiteral("%1 / %2").arg(m_current + 1).arg(count) : QString());
    m_previous->setVisible(m_current > 0);
    m_next->setVisible(m_current + 1 < count);
    // The current page is asked for first, then the next and the previous; indices out of range
    // are skipped inside requestPicture.
    for (int index : {m_current, m_current + 1, m_current - 1})
        requestPicture(index);
    const QImage image = m_images.value(m_current);
    // With no image yet, or a label still of empty size, the label is cleared; a later load or
    // layout draws the picture.
    if (image.isNull() || m_picture->size().isEmpty()) {
        m_picture->clear();
        return;
    }
    // Aspect is kept within the target; at a ratio of 1, a 1000x500 image in a 400x400 label
    // becomes 400x200.
    m_picture->setPixmap(QPixmap::fromImage(image.scaled(m_picture->size() * m_picture->devicePixelRatio(),
                                                         Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void Gallery::requestPicture(int index)
{
    // The index is recorded before the load completes, so repeated calls do nothing and a load
    // that yields a null image is never retried.
    if (index < 0 || index >= m_pictures.size() || m_requested.contains(index))
        return;
    m_requested.append(index);
    ImageLoader::load(m_pictures.at(index), this, [this, index](const QImage &image) {
        // A null image leaves the cache unchanged, and no signal is sent.
        if (image.isNull())
            return;
        m_images.insert(index, image);
        // Only the page on screen is redrawn; neighbours wait in the cache until they become
        // current.
        if (index == m_current)
            showCurrent();
        Q_EMIT pictureLoaded(index);
    });
}

void Gallery::viewDidLayoutSubviews()
{
    // m_picture is null until loadView has run, so there is nothing to draw yet.
    if (m_picture)
        showCurrent();
}

bool Gallery::eventFilter(QObject *watched, QEvent *event)
{
    // Only the root view's events are read here; everything else goes straight to the base class.
    if (watched != view())
        return ViewController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left)
            setCurrentIndex(m_current - 1);
        else if (key == Qt::Key_Right)
            setCurrentIndex(m_current + 1);
        else
            break;
        // Arrow keys are consumed even at either end, where setCurrentIndex ignores the change.
        return true;
    }
    case QEvent::MouseButtonPress:
        // The press is only recorded, not consumed, so the base class still sees it.
        m_dragStart = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease: {
        const int dx = static_cast<QMouseEvent *>(event)->position().toPoint().x() - m_dragStart.x();
        // A leftward drag shows the next page: pressing at x 300 and releasing at 220 gives dx
        // -80, which is at most -60.
        if (dx <= -dragToTurnPage)
            setCurrentIndex(m_current + 1);
        else if (dx >= dragToTurnPage)
            setCurrentIndex(m_current - 1);
        break;
    }
    default:
        break;
    }
    return ViewController::eventFilter(watched, event);
}

void Gallery::present(ViewController *source, Gallery *gallery)
{
    PresentationHook<Gallery>::present(source, gallery);
}

} // namespace platform
