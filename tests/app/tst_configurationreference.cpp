#include "TestEnvironment.h"
#include "app/ProviderScreens.h"
#include "app/config/Config.h"
#include "app/startup/MainStoryboard.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString sourceFile(const QString &relative)
{
    QFile file(u"" SOURCE_ROOT "/"_s + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList matches(const QString &text, const QRegularExpression &pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found << match.captured(1);
    return found;
}

// The settings of cmake/Settings.cmake as a publisher names them: app_setting lines by their name
// in Config, cache variables set directly (the icon) by the variable.
struct DeclaredSettings
{
    QStringList named;
    QStringList cacheVariables;
};

DeclaredSettings declaredSettings()
{
    const QString settings = sourceFile(u"cmake/Settings.cmake"_s);
    return {matches(settings, QRegularExpression(uR"(^app_setting\((\w+) )"_s, QRegularExpression::MultilineOption)),
            matches(settings, QRegularExpression(uR"(^set\((APP_\w+) .*\bCACHE\b)"_s, QRegularExpression::MultilineOption))};
}

QStringList compiledSettings()
{
    QStringList names;
#define APP_SETTING_NAME(name, shippedValue) names << QString(#name ""_L1);
    APP_SETTINGS(APP_SETTING_NAME)
#undef APP_SETTING_NAME
    return names;
}

} // namespace

// docs/configuration.md is the publisher's reference: it gives every provider type the app routes a
// section of its own and every per-build setting a row of its settings tables.
class ConfigurationReferenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMainStoryboard();
        m_reference = sourceFile(u"docs/configuration.md"_s);
        QVERIFY(!m_reference.isEmpty());
    }

    void settingsAreReadAsTheBuildReadsThem()
    {
        // The reading of cmake/Settings.cmake below sees every setting the app was built with.
        QCOMPARE(declaredSettings().named, compiledSettings());
        QVERIFY(!declaredSettings().cacheVariables.isEmpty());
    }

    void everyProviderTypeHasASection_data()
    {
        QTest::addColumn<QString>("type");
        const QStringList types = ProviderScreens::main().types();
        QVERIFY(types.size() > 10);
        for (const QString &type : types)
            QTest::newRow(qPrintable(type)) << type;
    }

    void everyProviderTypeHasASection()
    {
        QFETCH(QString, type);
        // A section heading that opens with the types it covers: "### youtube, vimeo, wordpress_video: videos".
        const QRegularExpression heading(uR"(^### (\w+, )*%1(, \w+)*: )"_s.arg(QRegularExpression::escape(type)),
                                         QRegularExpression::MultilineOption);
        QVERIFY2(heading.match(m_reference).hasMatch(),
                 qPrintable(u"docs/configuration.md has no section heading naming the provider %1"_s.arg(type)));
    }

    void everySettingHasARow_data()
    {
        QTest::addColumn<QString>("setting");
        const DeclaredSettings settings = declaredSettings();
        for (const QString &setting : settings.named + settings.cacheVariables)
            QTest::newRow(qPrintable(setting)) << setting;
    }

    void everySettingHasARow()
    {
        QFETCH(QString, setting);
        // A table row whose first cell names the setting in code type.
        const QRegularExpression row(uR"(^\|[^|\n]*`%1`[^|\n]*\|)"_s.arg(QRegularExpression::escape(setting)),
                                     QRegularExpression::MultilineOption);
        QVERIFY2(row.match(m_reference).hasMatch(),
                 qPrintable(u"docs/configuration.md has no settings row for %1"_s.arg(setting)));
    }

private:
    QString m_reference;
};

APP_TEST_MAIN(ConfigurationReferenceTest)
#include "tst_configurationreference.moc"
