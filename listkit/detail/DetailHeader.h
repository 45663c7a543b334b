#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ImageView;
class QImage;
class QScrollArea;
class TransparentBar;

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// The top of a detail screen: a header picture (a placeholder until it is in, then fading in)
// under a bar that stays transparent until the picture has scrolled away, or, without a picture,
// a spacer that keeps the content below the bar. The picture is an image from an address or a
// still of a video. The bar is the one of the navigation stack the screen loaded in, remembered
// then: a pop takes the screen off its stack before it disappears. When the screen shows again
// (a screen pushed over it was popped), the page reaches under the bar again and the bar follows
// the page's offset, as before the push: the page does not move.
class DetailHeader : public QObject
{
    Q_OBJECT

public:
    // Makes the picture and the spacer, for the screen to place at the top of its content.
    explicit DetailHeader(platform::ViewController *screen);
    ~DetailHeader() override;

    ImageView *imageView() const;
    QWidget *spacer() const;
    bool hasPicture() const { return m_hasPicture; }
    // The spacer's height: the bar's where the screens reach up under it, else a small margin.
    int spacerHeight() const;

    // From the screen's viewDidLoad: remembers the bar and follows the page's scrolling; with a
    // picture address, loads the picture and turns the bar transparent, else shows the spacer.
    void load(QScrollArea *page, const std::optional<QString> &picture);
    // Like load with a picture, for a video without a picture of its own: the placeholder stands
    // until a still of the video at videoAddress is made, and for good without an address.
    void loadVideoStill(QScrollArea *page, const std::optional<QString> &videoAddress);
    // From the screen's viewDidLayoutSubviews: sizes the spacer and, in a window wider than a
    // phone's, caps the picture's height at half the window's (the picture centred, and cropped
    // unless the screen sets the image view to fit it).
    void layout();
    // From the screen's viewWillDisappear: the bar turns opaque again, or, when the screen shown
    // now is a detail too (it appeared before this one goes), as that detail last set it.
    void disappear();

Q_SIGNALS:
    void pictureTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TransparentBar *bar() const;
    // Remembers the bar, follows the page, and shows the picture or the spacer.
    void begin(QScrollArea *page, bool picture);
    void showPlaceholder();
    void loadPicture(const QString &address);
    // Fades a picture that has arrived in; a null one leaves the placeholder.
    static void showArrived(ImageView *imageView, const QImage &picture);
    void capPictureHeight();
    // Whether the picture still shows under the bar at the page's offset.
    bool pictureUnderBar(int offset) const;
    void pageScrolled(int offset);
    void setBarTransparent(bool on, bool animated = true);
    // The screen shows again: see the class comment.
    void reappear();

    QPointer<platform::ViewController> m_screen;
    QPointer<platform::NavigationController> m_navigation;
    QPointer<ImageView> m_imageView;
    QPointer<QWidget> m_spacer;
    QPointer<QScrollArea> m_page;
    bool m_hasPicture = false;
    bool m_barTransparent = false;
    bool m_hiddenOnce = false;
};
