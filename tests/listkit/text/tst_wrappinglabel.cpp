/*
 * Checks that WrappingLabel sizes and draws like a QLabel set up the same way when its words fit,
 * and that a word longer than a line breaks inside the page's width instead of widening it. Both
 * tests prepare their labels through setUp. The pixel arithmetic in the long-word test depends on
 * setUp's margins of 16 left and right and 4 top and bottom.
 */
#include "TestEnvironment.h"
#include "listkit/text/WrappingLabel.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A label as plainTextLabel makes it: plain text, wrapped, inset from the page's edges.
void setUp(QLabel &label, const QString &text, int pixelSize)
{
    label.setTextFormat(Qt::PlainText);
    label.setWordWrap(true);
    // The long-word test relies on these numbers: it subtracts 4 + 4 = 8 from the height to count
    // lines, and 16 + 16 = 32 from the width for each line's ink band.
    label.setContentsMargins(16, 4, 16, 4);
    QFont font = label.font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    label.setFont(font);
    label.setText(text);
}

} // namespace

class WrappingLabelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Text whose words fit its lines sizes and draws exactly as in a QLabel.
    void fittingTextIsAsInALabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("a line") << u"Storm warning"_s << 24;
        QTest::newRow("a few lines")
            << u"Caf\u00E9 & cr\u00E8me \u2013 the harbour kitchen\u2019s winter menu, with the "
               u"first crab of the year and a pie"_s
            << 15;
        QTest::newRow("a line break") << u"One line\nand another that is a bit longer than the first"_s << 13;
        QTest::newRow("no text") << QString() << 14;
    }
    void fittingTextIsAsInALabel()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QLabel label;
        WrappingLabel wrapping;
        setUp(label, text, pixelSize);
        setUp(wrapping, text, pixelSize);
        // The full size hint must match, but only the height of the minimum size hint is compared.
        QCOMPARE(wrapping.sizeHint(), label.sizeHint());
        QCOMPARE(wrapping.minimumSizeHint().height(), label.minimumSizeHint().height());
        for (const int width : {150, 200, 301, 400, 1280}) {
            // Widths narrower than the QLabel's own minimum width are skipped; for example, 150 is
            // left out whenever the QLabel's minimum width is larger than 150.
            if (width >= label.minimumSizeHint().width())
                QCOMPARE(wrapping.heightForWidth(width), label.heightForWidth(width));
        }
        for (const Qt::Alignment alignment : {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignTop}) {
            label.setAlignment(alignment);
            wrapping.setAlignment(alignment);
            label.resize(300, 120);
            wrapping.resize(300, 120);
            // Both widgets get the same 300×120 size for each alignment, so the grabbed images
            // must agree pixel for pixel, not only in size.
            QCOMPARE(wrapping.grab().toImage(), label.grab().toImage());
        }
    }

    // A word longer than a line breaks where the line ends: the label keeps to its page's width and
    // shows the whole word on lines of its own.
    void wrapsAWordTooLongForALine()
    {
        const QString name = u"Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch"_s;
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new WrappingLabel;
        setUp(*label, name, 24);
        layout->addWidget(label);
        layout->addStretch();
        page.resize(400, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page, TestWait::limitMs));
        // The page's minimum width must not exceed the 400 it is given, so the unbroken word
        // cannot force the layout wider.
        QVERIFY(page.minimumSizeHint().width() <= 400);
        QCOMPARE(label->width(), 400);
        // Integer division rounds down: a height of 3 × lineSpacing + 8 gives 3 lines, and any
        // leftover part-line is not counted.
        const int lines = (label->height() - 8) / label->fontMetrics().lineSpacing();
        QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
        // Drawn inside its margins, on every line.
        const QImage shown = label->grab().toImage();
        const auto inkIn = [&shown](const QRect &area) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // A pixel darker than mid-grey (qGray below 128) counts as ink.
                    if (qGray(shown.pixel(x, y)) < 128)
                        return true;
                }
            }
            return false;
        };
        // The right margin strip, x from 384 to 399, must hold no ink, so no piece of the word
        // runs into the margin.
        QVERIFY(!inkIn(QRect(400 - 16, 0, 16, shown.height())));
        const int lineHeight = label->fontMetrics().lineSpacing();
        // Each counted line's band, starting at y = 4 + line × lineSpacing and spanning x from 16
        // to 383, must hold ink, so the broken word fills every line it takes up.
        for (int line = 0; line < lines; ++line)
            QVERIFY2(inkIn(QRect(16, 4 + line * lineHeight, 400 - 32, lineHeight)), qPrintable(QString::number(line)));
    }
};

APP_TEST_MAIN(WrappingLabelTest)
#include "tst_wrappinglabel.moc"
