#pragma once

#include "articles/web/RelatedStrip.h"
#include "listkit/records/WPPost.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class ArticleWebView;
class DetailPage;
class ImageView;
class QLabel;
class QScrollArea;

namespace platform {
class BarButtonItem;
class CollectionView;
} // namespace platform

// One WordPress post: a header image under a transparent bar, the title, an author-and-date
// line, the article rendered with the packaged style sheet, and a strip of related posts. The bar
// offers sharing and, when the tab is set up for it, the comment page; tapping the header image
// opens the post's pictures. Links in the article open through the shared link opener.
class PostDetailViewController : public platform::ViewController
{
    Q_OBJECT

public:
    explicit PostDetailViewController(QObject *parent = nullptr);

    // Set by the opener before the view loads: the post, and the tab's arguments (0: the site
    // address for related posts, 2: optional comment page configuration).
    std::shared_ptr<WPPost> post;
    std::optional<QStringList> params;

    const QList<std::shared_ptr<WPPost>> &related() const { return m_strip.items; }

    ArticleWebView *contentWebView() const;
    QScrollArea *scrollView() const;
    QLabel *nameLabel() const;
    QLabel *subTitleLabel() const;
    QLabel *relatedLabel() const;
    platform::CollectionView *relatedCollection() const;
    ImageView *imageView() const;
    platform::BarButtonItem *shareItem() const;
    platform::BarButtonItem *commentItem() const;

    void shareButtonTapped();
    void showDisqusComments();
    void initGallery();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void prepareForSegue(platform::Segue &segue, const QVariant &sender) override;

private:
    void loadRelated();

    RelatedStrip<WPPost> m_strip{&PostCell::setPost, 1.5};
    QPointer<DetailPage> m_page;
    QPointer<platform::BarButtonItem> m_shareItem;
    QPointer<platform::BarButtonItem> m_commentItem;
};
