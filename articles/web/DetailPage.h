#pragma once

#include <QObject>
#include <QString>
#include <functional>

class ArticleWebView;
class DetailHeader;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace platform {
class CollectionView;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class ViewController;
} // namespace platform

// The page of a detail screen with related items, on white in one scroll area, top to bottom: the
// header (a picture under a transparent bar), the title, an author-and-date line, the article and
// a heading over a sideways strip of related items in "PostCell" cells. The screen makes it in
// loadView, shows its view and fills it.
class DetailPage : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        QString relatedHeading;
        int relatedStripHeight = 0;
        // Stands over the middle of the header picture (a play button), when given.
        QWidget *overPicture = nullptr;
    };

    DetailPage(platform::ViewController *screen, const Options &options);

    // What every detail page stands on: a white view holding one vertical scroll area, whose
    // column starts with the header (its spacer, then its picture, with overPicture over the
    // picture's middle when given). The page adds its content to the column.
    struct Frame
    {
        QWidget *view;
        QScrollArea *scrollView;
        QVBoxLayout *column;
    };
    static Frame makeFrame(DetailHeader *header, QWidget *overPicture = nullptr);
    // Makes strip scroll sideways through what dataSource serves, in cells of the registered kind,
    // with room around the items inside the safe area.
    static void setUpSidewaysStrip(platform::CollectionView *strip, platform::CollectionViewDataSource *dataSource,
                                   platform::CollectionViewDelegate *delegate, const QString &cellIdentifier,
                                   std::function<platform::CollectionViewCell *()> makeCell);

    QWidget *view() const { return m_view; }
    DetailHeader *header() const { return m_header; }
    QScrollArea *scrollView() const { return m_scrollView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *subTitleLabel() const { return m_subTitleLabel; }
    ArticleWebView *contentWebView() const { return m_contentWebView; }
    QLabel *relatedLabel() const { return m_relatedLabel; }
    platform::CollectionView *relatedCollection() const { return m_relatedCollection; }

    // From the screen's viewDidLoad: the strip scrolls sideways through what source (a
    // RelatedStrip) serves.
    template <typename Source>
    void setUpRelatedStrip(Source *source)
    {
        setUpRelatedStrip(source, source);
    }
    // The strip and its heading go, leaving no room behind.
    void hideRelated();

private:
    void setUpRelatedStrip(platform::CollectionViewDataSource *dataSource, platform::CollectionViewDelegate *delegate);

    // All made with the page, and owned by its view or the screen.
    QWidget *m_view;
    DetailHeader *m_header;
    QScrollArea *m_scrollView;
    QLabel *m_nameLabel;
    QLabel *m_subTitleLabel;
    ArticleWebView *m_contentWebView;
    QLabel *m_relatedLabel;
    platform::CollectionView *m_relatedCollection;
};
