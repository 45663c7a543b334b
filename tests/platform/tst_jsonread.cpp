/*
 * Checks JsonRead's readers. floatForm reads numbers and decimal strings, and gives 0 for other
 * strings, booleans, null, values past float range and infinite strings. list gives an array, even
 * an empty one, and nullopt for anything that isn't an array, so "absent" and "empty" stay apart.
 */
#include "TestEnvironment.h"
#include "platform/json/JsonRead.h"

#include <QApplication>
#include <QJsonObject>

using namespace Qt::StringLiterals;

class JsonReadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFloats_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<float>("expected");
        QTest::newRow("number") << QJsonValue(1.5) << 1.5f;
        QTest::newRow("decimal string") << QJsonValue(u"736.25"_s) << 736.25f;
        QTest::newRow("other string") << QJsonValue(u"wide"_s) << 0.0f;
        QTest::newRow("boolean") << QJsonValue(true) << 0.0f;
        QTest::newRow("null") << QJsonValue() << 0.0f;
        // 1e39 is above the largest float, about 3.4e38, so it reads as 0 and not as infinity.
        QTest::newRow("beyond a float") << QJsonValue(1e39) << 0.0f;
        QTest::newRow("infinite string") << QJsonValue(u"inf"_s) << 0.0f;
    }
    void readsFloats()
    {
        QFETCH(QJsonValue, value);
        QFETCH(float, expected);
        QCOMPARE(JsonRead::floatForm(value), expected);
    }

    void keepsAbsentAndEmptyListsApart()
    {
        QCOMPARE(JsonRead::list(QJsonArray()), std::optional(QJsonArray()));
        QCOMPARE(JsonRead::list(QJsonArray{1, 2})->size(), 2);
        QVERIFY(!JsonRead::list(QJsonObject()));
        QVERIFY(!JsonRead::list(QJsonValue(QJsonValue::Undefined)));
    }
};

APP_TEST_MAIN(JsonReadTest)
#include "tst_jsonread.moc"
