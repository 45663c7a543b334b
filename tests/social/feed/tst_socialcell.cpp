/*
 * Checks SocialCell, the feed cell for one social post. The tests cover the formatting of its
 * counts, the picture height it derives from its width and aspect ratio, the parts it shows or
 * hides for each kind of post, and the icons and picture fit for each network. They also cover
 * which link addresses it keeps, clearing on reuse, whether its measured height matches its
 * laid-out height, and what tapping the author row or the share button does. Most tests build a
 * cell through filled, which sets the width before the post. A local FixtureServer serves three
 * small PNGs so picture loads are real network loads. Animations are made instant once for the
 * whole run.
 */
#include "ActivitySheetRecorder.h"
#include "FixtureServer.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "app/PlaceholderScreen.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "social/feed/SocialCell.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

using ItemPointer = std::shared_ptr<const SocialItem>;
// Lets a shared post pointer be stored in a QTest data column and fetched back.
Q_DECLARE_METATYPE(ItemPointer)

namespace {

// A post with text and the given pictures; the other fields as a test sets them.
std::shared_ptr<SocialItem> post(ItemKind kind, const QStringList &pictures = {})
{
    // Fixed text, author and date, with counters of 12 and 1050, which show as "12" and "1.1K".
    // The picture list stays unset when no pictures are given, rather than being an empty list.
    auto item = std::make_shared<SocialItem>();
    item->itemKind = kind;
    item->text = u"Three boats came home on the morning tide."_s;
    item->authorName = u"Saltmere Harbour"_s;
    item->date = u"8/5/19, 10:13:20 AM"_s;
    if (!pictures.isEmpty())
        item->imageUrls = pictures;
    item->counterOneCount = 12;
    item->counterTwoCount = 1050;
    return item;
}

// A cell filled as the feed fills it, at the width of a phone.
std::unique_ptr<SocialCell> filled(const ItemPointer &item, double width = 375)
{
    auto cell = std::make_unique<SocialCell>();
    // The width is set before the post because the picture height is derived from it, as
    // updateImageHeight shows.
    cell->sizeWithWidth = width;
    cell->setItem(item);
    return cell;
}

} // namespace

class SocialCellTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

    // Builds an address on the fixture server for one of the three PNGs routed in initTestCase.
    QString picture(const QString &name) const { return server.base() + u"/pictures/"_s + name + u".png"_s; }

private Q_SLOTS:
    void initTestCase()
    {
        // Instant animations make layout and visibility final as soon as each call returns.
        platform::Animator::setMode(platform::Animator::Mode::Instant);
        for (const auto &[name, color] : {std::pair{u"tide"_s, QColor(Qt::darkCyan)},
                                          {u"boat"_s, QColor(Qt::darkRed)},
                                          {u"harbour"_s, QColor(Qt::darkGreen)}})
            server.route(u"/pictures/"_s + name + u".png"_s, pngBytes(color, {40, 30}), 200, "image/png");
    }

    void countText_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << u"0"_s;
        QTest::newRow("999") << qint64(999) << u"999"_s;
        // Counts below 1000 print whole, and thousands print with one decimal and K. For example,
        // 1049 is 1.049K, which gives 1.0K, while 1050 rounds half up to 1.1K.
        QTest::newRow("1000") << qint64(1000) << u"1.0K"_s;
        QTest::newRow("1049 rounds down") << qint64(1049) << u"1.0K"_s;
        QTest::newRow("1050 rounds half up") << qint64(1050) << u"1.1K"_s;
        // 999950 rounds to 1000.0K and does not move on to M.
        QTest::newRow("999950 stays in thousands") << qint64(999950) << u"1000.0K"_s;
        QTest::newRow("2500000") << qint64(2500000) << u"2.5M"_s;
        QTest::newRow("12345678") << qint64(12345678) << u"12.3M"_s;
    }
    void countText()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(SocialCell::countText(count), text);
    }

    void updateImageHeight_data()
    {
        QTest::addColumn<std::optional<float>>("aspectRatio");
        QTest::addColumn<double>("height");
        // 32 is taken off the width before dividing by the ratio, so (375 - 32) / 1.5 is about
        // 228.67.
        QTest::newRow("1.5 at 375") << std::optional<float>(1.5f) << (375.0 - 32) / 1.5;
        // A ratio of -1 marks a post without a picture and gives height 0.
        QTest::newRow("no picture") << std::optional<float>(-1.0f) << 0.0;
        // With no ratio set, the earlier height of 77 is kept unchanged.
        QTest::newRow("absent leaves it") << std::optional<float>() << 77.0;
    }
    void updateImageHeight()
    {
        QFETCH(std::optional<float>, aspectRatio);
        QFETCH(double, height);
        SocialCell cell;
        cell.sizeWithWidth = 375;
        cell.imageHeight = 77;
        cell.aspectRatio = aspectRatio;
        cell.updateImageHeight();
        QCOMPARE(cell.imageHeight, height);
    }

    // Which parts a post switches on: the picture, the spacings around the text and the marks.
    void marksAndSpacings_data()
    {
        QTest::addColumn<ItemPointer>("item");
        QTest::addColumn<double>("imageHeight"); // 0: picture hidden
        QTest::addColumn<bool>("captionTop");
        QTest::addColumn<bool>("captionBottom");
        QTest::addColumn<QString>("mark"); // "", "play" or "album"

        QTest::newRow("no picture") << ItemPointer(post(ItemKind::twitter)) << 0.0 << true << false << QString();
        auto unsized = post(ItemKind::instagram, {u"https://example.org/tide.png"_s});
        QTest::newRow("one picture without aspect: square")
            << ItemPointer(unsized) << 343.0 << true << true << QString();
        auto album = post(ItemKind::facebook, {u"https://example.org/1.png"_s, u"https://example.org/2.png"_s});
        album->imageAspect = 2.0f;
        // An aspect of 2.0 halves the height: 343 / 2 = 171.5. Two pictures add the album mark.
        QTest::newRow("two pictures") << ItemPointer(album) << 171.5 << true << true << u"album"_s;
        auto video = post(ItemKind::facebook, {u"https://example.org/1.png"_s, u"https://example.org/2.png"_s});
        video->videoUrl = u"https://example.org/launch.mp4"_s;
        // With a video, the play mark wins over the album mark even with two pictures, and the
        // missing aspect gives the square 343.
        QTest::newRow("video with pictures") << ItemPointer(video) << 343.0 << true << true << u"play"_s;
        auto silent = post(ItemKind::pinterest, {u"https://example.org/knots.png"_s});
        silent->text.reset();
        // Without text, neither caption spacing is switched on, even when there is a picture.
        QTest::newRow("no text") << ItemPointer(silent) << 343.0 << false << false << QString();
    }
    void marksAndSpacings()
    {
        QFETCH(ItemPointer, item);
        QFETCH(double, imageHeight);
        QFETCH(bool, captionTop);
        QFETCH(bool, captionBottom);
        QFETCH(QString, mark);
        const auto cell = filled(item);
        QCOMPARE(cell->imageView()->isHidden(), imageHeight == 0);
        QCOMPARE(cell->imageHeight, imageHeight);
        // A hidden picture keeps the ratio -1; otherwise the post's aspect is used, falling back
        // to 1.
        QCOMPARE(cell->aspectRatio, imageHeight == 0 ? -1.0f : item->imageAspect.value_or(1.0f));
        QCOMPARE(cell->captionTopSpacing, captionTop);
        QCOMPARE(cell->captionBottomSpacing, captionBottom);
        QCOMPARE(cell->captionView()->text(), item->text.value_or(QString()));
        QCOMPARE(cell->actionButtonContainer()->isHidden(), mark.isEmpty());
        QCOMPARE(cell->actionImagePlay()->isHidden(), mark != u"play"_s);
        QCOMPARE(cell->actionImageCarrousel()->isHidden(), mark != u"album"_s);
        QCOMPARE(cell->actionOneText()->text(), u"12"_s);
        QCOMPARE(cell->actionTwoText()->text(), u"1.1K"_s);
    }

    void iconsAndFitPerNetwork_data()
    {
        QTest::addColumn<ItemKind>("kind");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("two");
        QTest::addColumn<bool>("fills");
        QTest::newRow("facebook") << ItemKind::facebook << u"heart"_s << u"comments"_s << false;
        QTest::newRow("instagram") << ItemKind::instagram << u"heart"_s << u"comments"_s << true;
        QTest::newRow("pinterest") << ItemKind::pinterest << u"pin"_s << u"comments"_s << false;
        QTest::newRow("twitter") << ItemKind::twitter << u"heart"_s << u"retweet"_s << false;
    }
    void iconsAndFitPerNetwork()
    {
        QFETCH(ItemKind, kind);
        QFETCH(QString, one);
        QFETCH(QString, two);
        QFETCH(bool, fills);
        const auto cell = filled(post(kind, {u"https://example.org/1.png"_s}));
        QCOMPARE(cell->actionOneIcon(), one);
        QCOMPARE(cell->actionTwoIcon(), two);
        QVERIFY(!cell->actionOneImage()->pixmap().isNull() && !cell->actionTwoImage()->pixmap().isNull());
        QCOMPARE(cell->imageView()->contentMode(), fills ? platform::ImageView::ContentMode::ScaleAspectFill
                                                         : platform::ImageView::ContentMode::ScaleAspectFit);
        // Passing no icons leaves the icons set for the network unchanged.
        cell->setActionIcons(std::nullopt);
        QCOMPARE(cell->actionOneIcon(), one);
    }

    void reusedCellShowsNothingOfTheLastPost()
    {
        auto first = post(ItemKind::facebook, {picture(u"tide"_s)});
        first->url = u"https://www.facebook.com/104958162837_2401"_s;
        first->authorImageUrl = picture(u"harbour"_s);
        const auto cell = filled(first);
        // Both the post picture and the author picture must really load from the fixture server
        // before the cell is reused.
        QTRY_VERIFY(!cell->imageView()->image().isNull());
        QTRY_VERIFY(!cell->userImageView()->image().isNull());
        QCOMPARE(cell->itemUrl, first->url);

        cell->prepareForReuse();
        auto second = post(ItemKind::pinterest);
        // An empty author address, so the second post has no author picture to load.
        second->authorImageUrl = QString();
        cell->setItem(second);
        QVERIFY(!cell->itemUrl);
        QVERIFY(cell->imageView()->image().isNull());
        QVERIFY(cell->userImageView()->image().isNull());
        // Waiting until nothing is pending catches loads started for the first post that could
        // land after reuse and fill the cleared image views.
        QVERIFY(waitUntilQuiet());
        QVERIFY(cell->imageView()->image().isNull() && cell->userImageView()->image().isNull());
    }

    void onlyWebAddressesAreKept_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("kept");
        QTest::newRow("https") << u"https://twitter.com/saltmereharbour/status/1001"_s << true;
        QTest::newRow("http") << u"http://harbour.example.org/tides"_s << true;
        // Only http and https addresses are kept; any other scheme, or text that is not an
        // address, leaves itemUrl empty.
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("not an address") << u"tide table"_s << false;
    }
    void onlyWebAddressesAreKept()
    {
        QFETCH(QString, url);
        QFETCH(bool, kept);
        auto item = post(ItemKind::twitter);
        item->url = url;
        QCOMPARE(filled(item)->itemUrl, kept ? std::optional(url) : std::nullopt);
    }

    // The prototype's measured height is the height the laid-out cell fills.
    void measuredHeightIsLaidOutHeight_data()
    {
        QTest::addColumn<ItemPointer>("item");
        QTest::addColumn<int>("width");
        auto tall = post(ItemKind::pinterest, {u"https://example.org/knots.png"_s});
        tall->imageAspect = 736.0f / 1104.0f;
        tall->text = u"Knots every sailor should know, and how to tie each of them on a wet deck in the dark "
                     "with cold hands while the skipper shouts."_s;
        QTest::newRow("portrait pin, long text") << ItemPointer(tall) << 375;
        QTest::newRow("text only") << ItemPointer(post(ItemKind::twitter)) << 340;
        auto silent = post(ItemKind::instagram, {u"https://example.org/seals.png"_s});
        silent->text.reset();
        QTest::newRow("picture only") << ItemPointer(silent) << 390;
    }
    void measuredHeightIsLaidOutHeight()
    {
        QFETCH(ItemPointer, item);
        QFETCH(int, width);
        const auto prototype = filled(item, width);
        // The first cell only measures; a second cell built from the same post is then laid out at
        // that exact size and checked.
        const int height = prototype->systemLayoutSizeFitting(width).height();
        // The height must exceed the picture plus 44, so the text and the action row were counted.
        QVERIFY(height > prototype->imageHeight + 44);

        const auto shown = filled(item, width);
        shown->resize(width, height);
        shown->show();
        const QRect card = shown->containerView()->geometry();
        // QRect::bottom is top + height - 1, so this holds when the gap below the card equals the
        // gap above it. For example, a card at top 8 with height 100 has bottom 107, and 107 + 1 +
        // 8 = 116 is the cell height.
        QCOMPARE(card.bottom() + 1 + card.top(), height); // the card's margins are even
        QVERIFY(shown->captionView()->geometry().bottom() < shown->imageView()->geometry().top()
                || item->imageUrls.value_or(QStringList()).isEmpty() || !item->text);
        QVERIFY(shown->actionShareImage()->geometry().bottom() < card.height());
        QCOMPARE(shown->imageView()->height(), qRound(shown->imageHeight));
        // The picture spans the width less the same 32 used in updateImageHeight.
        QCOMPARE(shown->imageView()->width(), width - 32);
    }

    // The author row opens the post's page in the navigation stack; the share button shares its
    // address; without an address neither does anything.
    void tapsOpenAndShare_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("web address") << u"https://www.instagram.com/p/B0yWZ3kF4aX/"_s;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s;
    }
    void tapsOpenAndShare()
    {
        QFETCH(QString, url);
        // Only the https row counts as a web address; the javascript row is filtered out by the
        // cell.
        const bool web = url.startsWith(u"https"_s);
        // Registering a placeholder under this screen name lets the test see the pushed page and
        // the parameters it got.
        platform::Storyboard::main().registerScreen<PlaceholderScreen>(u"WebViewController"_s);
        ActivitySheetRecorder sheets;
        platform::NavigationController navigation(new platform::ViewController);
        navigation.view()->resize(390, 844);
        navigation.view()->show();
        auto item = post(ItemKind::instagram, {picture(u"tide"_s)});
        item->url = url;
        const auto cell = filled(item, 390);
        cell->navigationController = &navigation;
        cell->resize(390, cell->heightForWidth(390));
        cell->show();

        QTest::mouseClick(cell->userLabel(), Qt::LeftButton);
        // A web address pushes one page over the root; without one, the stack keeps only the root.
        QCOMPARE(navigation.viewControllers().size(), web ? 2 : 1);
        if (web) {
            auto *page = qobject_cast<PlaceholderScreen *>(navigation.topViewController());
            QVERIFY(page);
            QCOMPARE(page->params, QStringList{url});
        }
        QTest::mouseClick(cell->actionShareImage(), Qt::LeftButton);
        QCOMPARE(sheets.presented.size(), web ? 1 : 0);
        if (web) {
            QCOMPARE(sheets.last()->items(), QStringList{url});
            // The share sheet carries only the address and offers no extra activities.
            QVERIFY(sheets.last()->activities().isEmpty());
        }
    }
};

APP_TEST_MAIN(SocialCellTest)
#include "tst_socialcell.moc"
