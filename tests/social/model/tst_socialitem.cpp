/*
 * Checks the SocialItem constructors for the four feed kinds. Each mapsFeedObjects row loads one
 * object from a JSON fixture, maps it with the constructor for the expected item's kind, and
 * compares every field with an expected SocialItem written with designated initializers.
 * neverFails feeds every constructor nulls, numbers, empty objects and mistyped members, and
 * requires an item of the right kind with no video and no aspect. The Facebook and Twitter
 * constructors receive kHosts, so expected author pictures and post links are built on those test
 * hosts. Expected dates are built with dateText or twitterDateText, the same helpers the items'
 * dates are compared against.
 */
#include "FixtureServer.h"
#include "TestEnvironment.h"
#include "listkit/text/DateText.h"
#include "social/model/SocialItem.h"
#include "social/model/TwitterDateText.h"

#include <QApplication>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

// Required so SocialItem can be a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(SocialItem)

namespace {

// The rows show how these are used: the first host builds Facebook author pictures, the second
// Facebook post links, and the fourth tweet links.
const SocialHosts kHosts{u"https://graph.test"_s, u"https://facebook.test"_s, u"https://pinterest.test"_s,
                         u"https://twitter.test"_s};

// One object of a fixture: an element of its "data" list, or of the array itself (tweets).
QJsonValue fixtureObject(const QString &fixture, int index)
{
    const QJsonDocument document = QJsonDocument::fromJson(FixtureServer::fixture(u"social/"_s + fixture));
    // An index past the end gives an undefined QJsonValue rather than throwing, and the
    // constructors then see that value.
    return document.isArray() ? document.array().at(index) : document[u"data"_s][index];
}

// Only the Facebook and Twitter constructors take the hosts; the Instagram and Pinterest ones read
// everything from the JSON.
std::shared_ptr<const SocialItem> itemFrom(ItemKind kind, const QJsonValue &json)
{
    switch (kind) {
    case ItemKind::facebook:
        return SocialItem::initFromFacebook(json, kHosts);
    case ItemKind::instagram:
        return SocialItem::initFromInstagram(json);
    case ItemKind::pinterest:
        return SocialItem::initFromPinterest(json);
    case ItemKind::twitter:
        return SocialItem::initFromTwitter(json, kHosts);
    }
    // Reached only for a kind outside the four enumerators listed above.
    return nullptr;
}

// Shared prefix of the Facebook image addresses expected in the rows below.
const QString kFacebookImages = u"https://scontent.xx.fbcdn.net/v/t1.0-9/"_s;
const QString kHarbour = u"Saltmere Harbour"_s;
// Built from the first host in kHosts and the page id; every Facebook row expects this same
// picture.
const QString kFacebookAuthorPicture = u"https://graph.test/v4.0/104958162837/picture"_s;
const QString kInstagramAuthorPicture = u"https://scontent.cdninstagram.com/v/t51.2885-19/harbour.jpg"_s;
const QString kTwitterAuthorPicture = u"https://pbs.twimg.com/profile_images/1/harbour_normal.jpg"_s;

// Wraps the text as a JSON string so expected tweet dates go through twitterDateText; the result
// may be empty when the text cannot be read.
std::optional<QString> tweetDate(const char *text)
{
    return twitterDateText(QJsonValue(QString::fromLatin1(text)));
}

} // namespace

class SocialItemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsFeedObjects_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("index");
        QTest::addColumn<SocialItem>("expected");

        // The three subattachment images keep their order, and the aspect is 2.0. Because the
        // likes value is a string, counterOneCount stays at its default while the comment count is
        // 4.
        QTest::newRow("facebook album, likes as string")
            << u"facebook/posts.json"_s << 0
            << SocialItem{.itemKind = ItemKind::facebook,
                          .imageUrls = QStringList{kFacebookImages + u"boat-1.jpg"_s, kFacebookImages + u"boat-2.jpg"_s,
                                                   kFacebookImages + u"boat-3.jpg"_s},
                          .imageAspect = 2.0f,
                          .authorName = kHarbour,
                          .authorImageUrl = kFacebookAuthorPicture,
                          .date = dateText(1565000000),
                          .url = u"https://facebook.test/104958162837_2401"_s,
                          .text = u"Three boats came home on the morning tide."_s,
                          .counterTwoCount = 4};
        const QString launch = u"https://video.xx.fbcdn.net/v/t42.9040-2/launch.mp4"_s;
        // The video's 1280 by 720 size gives the aspect, the poster becomes the image, and the
        // post link is replaced by the video address. A numeric author id still yields the same
        // author picture.
        QTest::newRow("facebook video, likes missing, numeric author id")
            << u"facebook/posts.json"_s << 1
            << SocialItem{.itemKind = ItemKind::facebook,
                          .imageUrls = QStringList{u"https://scontent.xx.fbcdn.net/v/t15.5256-10/launch-poster.jpg"_s},
                          .imageAspect = 1280.0f / 720.0f,
                          .videoUrl = launch,
                          .authorName = kHarbour,
                          .authorImageUrl = kFacebookAuthorPicture,
                          .date = dateText(1564990000),
                          .url = launch,
                          .text = u"The lifeboat launch, filmed from the pier."_s,
                          .counterTwoCount = 0};
        // A like count of 12.7 is expected as 12, so fractional counts are cut. With no source in
        // the attachment, the 1200 by 900 image sets the aspect.
        QTest::newRow("facebook photo without source, likes 12.7")
            << u"facebook/posts.json"_s << 2
            << SocialItem{.itemKind = ItemKind::facebook,
                          .imageUrls = QStringList{kFacebookImages + u"lighthouse.jpg"_s},
                          .imageAspect = 1200.0f / 900.0f,
                          .authorName = kHarbour,
                          .authorImageUrl = kFacebookAuthorPicture,
                          .date = dateText(1564980000),
                          .url = u"https://facebook.test/104958162837_2403"_s,
                          .text = u"The lighthouse in its new coat of paint."_s,
                          .counterOneCount = 12,
                          .counterTwoCount = 2};
        // With an empty attachments list, full_picture becomes the only image. No aspect is set,
        // and text stays unset because the post has none.
        QTest::newRow("facebook empty attachments, full picture")
            << u"facebook/posts.json"_s << 3
            << SocialItem{.itemKind = ItemKind::facebook,
                          .imageUrls = QStringList{kFacebookImages + u"cover.jpg"_s},
                          .authorName = kHarbour,
                          .authorImageUrl = kFacebookAuthorPicture,
                          .date = dateText(1564970000),
                          .url = u"https://facebook.test/104958162837_2404"_s,
                          .counterOneCount = 7,
                          .counterTwoCount = 1};
        // The image is the tide-chart picture and the link points to the attachment's external
        // page rather than a post link on the Facebook host.
        QTest::newRow("facebook first entry without picture")
            << u"facebook/posts.json"_s << 4
            << SocialItem{.itemKind = ItemKind::facebook,
                          .imageUrls = QStringList{kFacebookImages + u"tide-chart.jpg"_s},
                          .authorName = kHarbour,
                          .authorImageUrl = kFacebookAuthorPicture,
                          .date = dateText(1564960000),
                          .url = u"https://harbour.example.org/tides"_s,
                          .text = u"Spring tides this week: the times are on the harbour office's page."_s,
                          .counterOneCount = 5,
                          .counterTwoCount = 3};

        // Shared prefix of the Instagram image addresses in the next two rows.
        const QString instagramImages = u"https://scontent.cdninstagram.com/v/t51.2885-15/"_s;
        // Only the two image children land in imageUrls. The video child adds neither a video
        // address nor an aspect, and the date is parsed from an ISO text with a +0000 offset.
        QTest::newRow("instagram carousel of two images and a video")
            << u"instagram/media.json"_s << 0
            << SocialItem{.itemKind = ItemKind::instagram,
                          .imageUrls = QStringList{instagramImages + u"regatta-1.jpg"_s,
                                                   instagramImages + u"regatta-2.jpg"_s},
                          .authorName = kHarbour,
                          .authorUserName = u"saltmereharbour"_s,
                          .authorImageUrl = kInstagramAuthorPicture,
                          .date = dateText(u"2019-08-05T10:13:20+0000"_s),
                          .url = u"https://www.instagram.com/p/B0yWZ3kF4aX/"_s,
                          .text = u"Regatta day from the harbour wall."_s,
                          .counterOneCount = 48,
                          .counterTwoCount = 6};
        // The thumbnail becomes the image, the media address becomes the video, and the permalink
        // is kept as the item's link.
        QTest::newRow("instagram video") << u"instagram/media.json"_s << 1
                                         << SocialItem{.itemKind = ItemKind::instagram,
                                                       .imageUrls = QStringList{instagramImages + u"seals-thumb.jpg"_s},
                                                       .videoUrl =
                                                           u"https://video.cdninstagram.com/v/t50.2886-16/seals.mp4"_s,
                                                       .authorName = kHarbour,
                                                       .authorUserName = u"saltmereharbour"_s,
                                                       .authorImageUrl = kInstagramAuthorPicture,
                                                       .date = dateText(u"2019-08-04T18:00:00+0000"_s),
                                                       .url = u"https://www.instagram.com/tv/B0vQ1xkF9bY/"_s,
                                                       .text = u"Seals on the sandbank."_s,
                                                       .counterOneCount = 31,
                                                       .counterTwoCount = 2};

        // A pin has no author, so the name and picture are empty strings. The 736 by 1104 image
        // gives the aspect, and the date text carries no offset.
        QTest::newRow("pin") << u"pinterest/pins.json"_s << 0
                             << SocialItem{.itemKind = ItemKind::pinterest,
                                           .imageUrls =
                                               QStringList{u"https://i.pinimg.com/originals/3f/9a/41/knots.jpg"_s},
                                           .imageAspect = 736.0f / 1104.0f,
                                           .authorName = QString(),
                                           .authorImageUrl = QString(),
                                           .date = dateText(u"2019-08-05T10:13:20"_s),
                                           .url = u"https://harbour.example.org/knots"_s,
                                           .text = u"Knots every sailor should know"_s,
                                           .counterOneCount = 15,
                                           .counterTwoCount = 2};

        // This fixture is a top-level array, which fixtureObject indexes directly.
        const QString timeline = u"twitter/user_timeline.json"_s;
        // With no media, both the image list and the aspect stay unset. The link is built on the
        // fourth host from the screen name and the id.
        QTest::newRow("tweet without media") << timeline << 0
                                             << SocialItem{.itemKind = ItemKind::twitter,
                                                           .authorName = kHarbour,
                                                           .authorUserName = u"saltmereharbour"_s,
                                                           .authorImageUrl = kTwitterAuthorPicture,
                                                           .date = tweetDate("Mon Aug 05 10:13:20 +0000 2019"),
                                                           .url = u"https://twitter.test/saltmereharbour/status/1001"_s,
                                                           .text = u"Fog over the harbour this morning."_s,
                                                           .id = u"1001"_s,
                                                           .counterOneCount = 11,
                                                           .counterTwoCount = 3};
        // The video thumbnail comes first and the photo after it. Because the first variant is a
        // streaming playlist, no video address is expected, though the aspect is still 1280/720.
        QTest::newRow("tweet video, streaming playlist first")
            << timeline << 1
            << SocialItem{.itemKind = ItemKind::twitter,
                          .imageUrls = QStringList{u"https://pbs.twimg.com/ext_tw_video_thumb/2001/pu/img/launch.jpg"_s,
                                                   u"https://pbs.twimg.com/media/pier.jpg"_s},
                          .imageAspect = 1280.0f / 720.0f,
                          .authorName = kHarbour,
                          .authorUserName = u"saltmereharbour"_s,
                          .authorImageUrl = kTwitterAuthorPicture,
                          .date = tweetDate("Sun Aug 04 17:45:00 +0000 2019"),
                          .url = u"https://twitter.test/saltmereharbour/status/1002"_s,
                          .text = u"The lifeboat launch, from the pier. https://t.co/launch"_s,
                          .id = u"1002"_s,
                          .counterOneCount = 40,
                          .counterTwoCount = 8};
        // The mp4 variant becomes the video address, and its 1200 by 800 size gives an aspect of
        // 1.5. The +0100 offset in the date text is passed to twitterDateText unchanged.
        QTest::newRow("tweet video, mp4 first")
            << timeline << 2
            << SocialItem{.itemKind = ItemKind::twitter,
                          .imageUrls = QStringList{u"https://pbs.twimg.com/amplify_video_thumb/2003/img/regatta.jpg"_s},
                          .imageAspect = 1.5f,
                          .videoUrl = u"https://video.twimg.com/amplify_video/2003/vid/1200x800/regatta.mp4"_s,
                          .authorName = kHarbour,
                          .authorUserName = u"saltmereharbour"_s,
                          .authorImageUrl = kTwitterAuthorPicture,
                          .date = tweetDate("Sat Aug 03 09:00:00 +0100 2019"),
                          .url = u"https://twitter.test/saltmereharbour/status/1003"_s,
                          .text = u"Regatta start line."_s,
                          .id = u"1003"_s,
                          .counterOneCount = 2,
                          .counterTwoCount = 0};
        // A zero height must leave the aspect unset instead of dividing by zero. The 19-digit id
        // is expected as its exact digits, which a double could not hold.
        QTest::newRow("tweet with zero height, 19-digit id")
            << timeline << 3
            << SocialItem{.itemKind = ItemKind::twitter,
                          .imageUrls = QStringList{u"https://pbs.twimg.com/media/buoy.jpg"_s},
                          .authorName = kHarbour,
                          .authorUserName = u"saltmereharbour"_s,
                          .authorImageUrl = kTwitterAuthorPicture,
                          .date = tweetDate("Fri Aug 02 12:00:00 +0000 2019"),
                          .url = u"https://twitter.test/saltmereharbour/status/1161249146483789825"_s,
                          .text = u"New buoy in the channel."_s,
                          .id = u"1161249146483789825"_s,
                          .counterOneCount = 6,
                          .counterTwoCount = 1};
        // Without id_str, the id and the link both stay unset, and no images are expected either.
        QTest::newRow("tweet without id_str") << timeline << 4
                                              << SocialItem{.itemKind = ItemKind::twitter,
                                                            .authorName = kHarbour,
                                                            .authorUserName = u"saltmereharbour"_s,
                                                            .authorImageUrl = kTwitterAuthorPicture,
                                                            .date = tweetDate("Thu Aug 01 08:30:00 +0000 2019"),
                                                            .text = u"Harbour office open until noon."_s,
                                                            .counterOneCount = 1,
                                                            .counterTwoCount = 0};
    }
    void mapsFeedObjects()
    {
        QFETCH(QString, fixture);
        QFETCH(int, index);
        QFETCH(SocialItem, expected);
        // itemKind is dereferenced, so every expected row must set it; it chooses the constructor.
        const auto item = itemFrom(*expected.itemKind, fixtureObject(fixture, index));
        // Fields are compared one by one so a failure names the field that differs.
        QCOMPARE(item->itemKind, expected.itemKind);
        QCOMPARE(item->imageUrls, expected.imageUrls);
        QCOMPARE(item->imageAspect, expected.imageAspect);
        QCOMPARE(item->videoUrl, expected.videoUrl);
        QCOMPARE(item->authorName, expected.authorName);
        QCOMPARE(item->authorUserName, expected.authorUserName);
        QCOMPARE(item->authorImageUrl, expected.authorImageUrl);
        QCOMPARE(item->date, expected.date);
        QCOMPARE(item->url, expected.url);
        QCOMPARE(item->text, expected.text);
        QCOMPARE(item->id, expected.id);
        QCOMPARE(item->counterOneCount, expected.counterOneCount);
        QCOMPARE(item->counterTwoCount, expected.counterTwoCount);
    }

    // Whatever the value, each constructor gives an item of its kind.
    void neverFails_data()
    {
        // QJsonValue is already known to Qt's meta-type system, so it needs no declaration here.
        QTest::addColumn<QJsonValue>("json");
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("number") << QJsonValue(42);
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        // Each member is given a JSON type that the constructors do not expect, including a null
        // video variant and non-object media entries.
        QTest::newRow("mistyped members") << QJsonValue(
            QJsonDocument::fromJson(R"({"attachments": {"data": "x"}, "children": {"data": 1}, "image": [],
                "extended_entities": {"media": [7, {"sizes": "large", "video_info": {"variants": [null]}}]},
                "user": 3, "from": [], "counts": {"saves": "many"}})")
                .object());
    }
    void neverFails()
    {
        QFETCH(QJsonValue, json);
        // Every value in a row is given to all four constructors in turn.
        for (const ItemKind kind : {ItemKind::facebook, ItemKind::instagram, ItemKind::pinterest, ItemKind::twitter}) {
            const auto item = itemFrom(kind, json);
            QCOMPARE(item->itemKind, kind);
            // Whatever the input, none of these values may produce a video address or an aspect.
            QVERIFY(!item->videoUrl && !item->imageAspect);
        }
    }
};

APP_TEST_MAIN(SocialItemTest)
#include "tst_socialitem.moc"
