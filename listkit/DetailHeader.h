#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

class ImageView;
class QScrollArea;
class TransparentBar;

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// The top of a detail screen: a header picture (a placeholder until it is in, then fading in)
// under a bar that stays transparent until the picture has scrolled away, or, without a picture,
// a spacer that keeps the content below the bar. The bar is the one of the navigation stack the
// screen loaded in, remembered then: a pop takes the screen off its stack before it disappears.
class DetailHeader : public QObject
{
    Q_OBJECT

public:
    // Makes the picture and the spacer, for the screen to place at the top of its content.
    explicit DetailHeader(platform::ViewController *screen);

    ImageView *imageView() const;
    QWidget *spacer() const;
    bool hasPicture() const { return m_picture.has_value(); }
    // The spacer's height: the bar's where the screens reach up under it, else a small margin.
    int spacerHeight() const;

    // From the screen's viewDidLoad: remembers the bar and follows the page's scrolling; with a
    // picture address, loads the picture and turns the bar transparent, else shows the spacer.
    void load(QScrollArea *page, const std::optional<QString> &picture);
    // From the screen's viewDidLayoutSubviews.
    void layout();
    // From the screen's viewWillDisappear: the bar turns opaque again.
    void disappear();

Q_SIGNALS:
    void pictureTapped();

private:
    TransparentBar *bar() const;
    void loadPicture();
    void pageScrolled(int offset);

    QPointer<platform::ViewController> m_screen;
    QPointer<platform::NavigationController> m_navigation;
    QPointer<ImageView> m_imageView;
    QPointer<QWidget> m_spacer;
    std::optional<QString> m_picture;
};
