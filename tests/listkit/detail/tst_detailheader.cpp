/*
 * Tests that a detail header shows a packaged placeholder, at the placeholder's proportions, until
 * its picture has downloaded, and then switches to the picture's own proportions. HeaderScreen
 * builds a page that is a frameless scroll area holding only the header's image view above a
 * stretch. When the view has loaded, the screen asks the header to load the address given at
 * construction. The server holds the picture back so that the placeholder state can be checked
 * before the picture is released.
 */
#include "FixtureServer.h"
#include "PngBytes.h"
#include "TestEnvironment.h"
#include "listkit/cells/ImageView.h"
#include "listkit/detail/DetailHeader.h"
#include "platform/foundation/Resources.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A screen whose page is the header alone, loading the picture at address.
class HeaderScreen : public platform::ViewController
{
public:
    // The address is stored until viewDidLoad hands it to the header.
    explicit HeaderScreen(QString address)
        : m_address(std::move(address))
    {
    }
    // Stays null until loadView creates the header.
    DetailHeader *header = nullptr;

protected:
    void loadView() override
    {
        auto *page = new QScrollArea;
        page->setWidgetResizable(true);
        page->setFrameShape(QFrame::NoFrame);
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        header = new DetailHeader(this);
        layout->addWidget(header->imageView());
        // The stretch takes up the spare height of the 800-pixel page, so the image view keeps the
        // height the header gives it.
        layout->addStretch();
        page->setWidget(column);
        setView(page);
    }
    // The header receives the scroll area as well as the address; this runs after loadView, so
    // header is already set.
    void viewDidLoad() override { header->load(static_cast<QScrollArea *>(view()), m_address); }

private:
    QString m_address;
};

} // namespace

class DetailHeaderTest : public QObject
{
    Q_OBJECT

    FixtureServer server;

private Q_SLOTS:
    // Until the picture is in, the header shows the packaged placeholder at its proportions.
    void placeholderStandsUntilThePictureArrives()
    {
        // If the placeholder resource were missing, the placeholder checks below would prove
        // nothing.
        QVERIFY(!platform::Resources::image(u"default_placeholder"_s).isNull());
        server.route(u"/picture.png"_s, pngBytes(Qt::darkCyan, {480, 360}), 200, "image/png");
        server.hold(u"/picture.png"_s);
        HeaderScreen screen(server.url(u"/picture.png"_s).toString());
        screen.view()->resize(400, 800);
        screen.view()->show();
        ImageView *picture = screen.header->imageView();
        // The placeholder is 600x400, and an alpha of 255 at (10, 10) shows that an opaque image
        // is drawn, not an empty one.
        QCOMPARE(picture->image().size(), QSize(600, 400));
        QVERIFY(picture->image().pixelColor(10, 10).alpha() == 255);
        // At 400 pixels wide, 400*400/600 = 266.7 rounds to 267.
        QTRY_COMPARE(picture->height(), 267);

        server.release(u"/picture.png"_s);
        QTRY_COMPARE(picture->image().size(), QSize(480, 360));
        // The 480x360 picture at 400 pixels wide gives 400*360/480 = 300.
        QTRY_COMPARE(picture->height(), 300);
    }
};

APP_TEST_MAIN(DetailHeaderTest)
#include "tst_detailheader.moc"
