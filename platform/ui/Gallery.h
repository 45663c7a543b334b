#pragma once

#include "platform/ui/ViewController.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QUrl>

class QLabel;
class QPushButton;

namespace platform {

// Full-screen pictures, one page each: the arrows, the arrow keys or a sideways drag turn the
// page; close (or Escape) dismisses the gallery. Pictures load when their page comes near.
class Gallery : public ViewController
{
    Q_OBJECT

public:
    explicit Gallery(QList<QUrl> pictures, QObject *parent = nullptr);

    const QList<QUrl> &pictures() const { return m_pictures; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    // The picture of a page once it has loaded; null before.
    QImage loadedImage(int index) const { return m_images.value(index); }

    // Presents over source, or through the presenter tests install.
    static void present(ViewController *source, Gallery *gallery);

Q_SIGNALS:
    void pictureLoaded(int index);

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestPicture(int index);
    void showCurrent();

    QList<QUrl> m_pictures;
    int m_current = 0;
    QHash<int, QImage> m_images;
    QList<int> m_requested;
    QLabel *m_picture = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPoint m_dragStart;
};

} // namespace platform
