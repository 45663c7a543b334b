#pragma once

#include "articles/web/ArticleWebView.h"
#include "listkit/detail/DetailHeader.h"
#include "platform/feed/FeedItem.h"
#include "platform/ui/ViewController.h"

#include <optional>

class ImageView;
class QLabel;
class QScrollArea;

namespace platform {
class BarButtonItem;
} // namespace platform

// One RSS item: the header image (a tap opens it full screen), the title, the date and the
// article rendered with the app's style sheet. The bar shares the link (with an activity that
// opens it in the app) and, for items with media, plays the media. Over a header image the bar
// stays transparent until the image has scrolled away.
class ItemDetailViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit ItemDetailViewController(QObject *parent = nullptr);

    // The item shown; set by the list before the view loads.
    std::optional<platform::FeedItem> item;

    QScrollArea *scrollView() const { return m_scrollView; }
    ImageView *imageView() const { return m_header->imageView(); }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    ArticleWebView *contentWebView() const { return m_contentWebView; }
    // The space above the title when there is no header image.
    int imageViewHeight() const { return m_header->spacerHeight(); }

    void shareButtonTapped();
    void playButtonTapped();
    void initGallery();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

private:
    void setupBarItems();

    QScrollArea *m_scrollView = nullptr;
    DetailHeader *m_header = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    ArticleWebView *m_contentWebView = nullptr;
    platform::BarButtonItem *m_shareItem = nullptr;
    std::optional<QString> m_imageAddress;
};
