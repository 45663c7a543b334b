#include "SourceTree.h"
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
    QFile file(SourceTree::path(relative));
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
            matches(settings,
                    QRegularExpression(uR"(^set\((APP_\w+) .*\bCACHE\b)"_s, QRegularExpression::MultilineOption))};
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

    // One row for each provider type the app routes and each setting of cmake/Settings.cmake, with
    // the line of the reference that must name it (at %1).
    void everyProviderAndSettingIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        // A section heading that opens with the types it covers: "### youtube, vimeo, wordpress_video: videos".
        const QString heading = uR"(^### (\w+, )*%1(, \w+)*: )"_s;
        // A table row whose first cell names the setting in code type.
        const QString row = uR"(^\|[^|\n]*`%1`[^|\n]*\|)"_s;
        const QStringList types = ProviderScreens::main().types();
        QVERIFY(types.size() > 10);
        for (const QString &type : types)
            QTest::addRow("provider %s", qPrintable(type)) << type << heading;
        const DeclaredSettings settings = declaredSettings();
        for (const QString &setting : settings.named + settings.cacheVariables)
            QTest::addRow("setting %s", qPrintable(setting)) << setting << row;
    }

    void everyProviderAndSettingIsNamed()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        const QRegularExpression named(line.arg(QRegularExpression::escape(name)), QRegularExpression::MultilineOption);
        QVERIFY2(named.match(m_reference).hasMatch(), "docs/configuration.md does not name it in its section or table");
    }

private:
    QString m_reference;
};

APP_TEST_MAIN(ConfigurationReferenceTest)
#include "tst_configurationreference.moc"
