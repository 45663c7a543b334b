/*
 * Tests the default state of WordPress post records and request parameters, the rule for when a
 * post has a featured image, and how a slider stub relates to posts. Each test builds records
 * directly and checks their fields.
 */
#include "TestEnvironment.h"
#include "listkit/records/RequestParams.h"
#include "listkit/records/SliderStub.h"
#include "listkit/records/WPCategory.h"

#include <QApplication>

class WordpressRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newPostStartsEmpty()
    {
        const WPPost post;
        // A new post has no author, no images, no attachments and no counts, and it is not marked
        // complete or incomplete.
        QVERIFY(!post.author.name && !post.author.id);
        QVERIFY(!post.featured_media.url && !post.thumbnail.url);
        QVERIFY(post.attachments.isEmpty());
        QVERIFY(!post.attachmentsIncomplete);
        QVERIFY(!post.completedAction);
        QVERIFY(!post.categories && !post.tags && !post.comment_count);
        QVERIFY(!hasFeaturedImage(post));
    }

    void featuredImageNeedsANonEmptyAddress_data()
    {
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<bool>("expected");
        QTest::newRow("absent") << std::optional<QString>() << false;
        // An address that is present but empty still counts as no featured image.
        QTest::newRow("empty") << std::optional<QString>(QString()) << false;
        QTest::newRow("address") << std::optional<QString>(QStringLiteral("https://site/a.jpg")) << true;
    }
    void featuredImageNeedsANonEmptyAddress()
    {
        QFETCH(std::optional<QString>, url);
        QFETCH(bool, expected);
        WPPost post;
        post.featured_media.url = url;
        QCOMPARE(hasFeaturedImage(post), expected);
    }

    // Setting nested fields on one post leaves another post's fields unset, and featured_media.url
    // and thumbnail.url are separate fields.
    void postsNeverShareTheirParts()
    {
        WPPost first;
        const WPPost second;
        first.featured_media.url = QStringLiteral("a");
        first.thumbnail.sizes.large = QStringLiteral("b");
        first.author.name = QStringLiteral("c");
        QVERIFY(!second.featured_media.url && !second.thumbnail.sizes.large && !second.author.name);
        QVERIFY(!first.thumbnail.url);
    }

    // A SliderStub is also a WPPost, with an empty title and no attachments. Code that needs to
    // tell a stub from a post must test for SliderStub, because a cast to WPPost succeeds for
    // both.
    void sliderStubIsRecognisedByKindOnly()
    {
        const std::shared_ptr<WPAbstract> stub = std::make_shared<SliderStub>();
        const std::shared_ptr<WPAbstract> post = std::make_shared<WPPost>();
        const std::shared_ptr<WPAbstract> category = std::make_shared<WPCategory>();
        QVERIFY(std::dynamic_pointer_cast<SliderStub>(stub));
        QVERIFY(!std::dynamic_pointer_cast<SliderStub>(post));
        QVERIFY(!std::dynamic_pointer_cast<WPPost>(category));
        const auto asPost = std::dynamic_pointer_cast<WPPost>(stub);
        QVERIFY(asPost && !asPost->title && asPost->attachments.isEmpty());
    }

    void requestParamsDefaults()
    {
        const RequestParams params;
        // Every filter starts unset, and the category count defaults to 20.
        QVERIFY(!params.page && !params.perPage && !params.category && !params.tag && !params.searchQuery);
        QCOMPARE(params.categoryCount, 20);
    }
};

APP_TEST_MAIN(WordpressRecordsTest)
#include "tst_wordpressrecords.moc"
