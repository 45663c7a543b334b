#pragma once

#include "platform/feed/FeedItem.h"
#include "platform/ui/ViewController.h"

#include <optional>

class ImageView;
class QLabel;
class QScrollArea;

namespace platform {
class WebView;
} // namespace platform

// One RSS item: the header image (a tap opens it full screen), the title, the date and the
// article rendered with the app's style sheet.
class ItemDetailViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit ItemDetailViewController(QObject *parent = nullptr);

    // The item shown; set by the list before the view loads.
    std::optional<platform::FeedItem> item;

    QScrollArea *scrollView() const { return m_scrollView; }
    ImageView *imageView() const { return m_imageView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    platform::WebView *contentWebView() const { return m_contentWebView; }
    // The space above the title when there is no header image.
    int imageViewHeight() const;

    void initGallery();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void loadHeaderImage();
    void loadContentHtml(const QString &body);
    void updateContentHeight();

    QScrollArea *m_scrollView = nullptr;
    ImageView *m_imageView = nullptr;
    QWidget *m_imageSpacer = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    platform::WebView *m_contentWebView = nullptr;
    std::optional<QString> m_imageAddress;
};
