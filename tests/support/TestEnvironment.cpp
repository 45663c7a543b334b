/*
 * Prepares the process environment before the application object exists and the application
 * afterwards, then chains a message handler that feeds each Qt message to both watches before the
 * handler it replaced. verdict folds both watches into the test result.
 */
#include "TestEnvironment.h"

#include "ConnectWatch.h"
#include "SecretWatch.h"
#include "platform/foundation/FileSecretBackend.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Animator.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestEnvironment {
namespace {

// The handler watchMessages replaced; each message is passed on to it after the watches, unless it
// is null.
QtMessageHandler testRunHandler = nullptr;

void watchMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    SecretWatch::see(message);
    ConnectWatch::see(context, message);
    if (testRunHandler)
        testRunHandler(type, context, message);
}

} // namespace

void prepareProcess()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("LANG", "C.UTF-8");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Chromium flags the caller set are kept; only when none are set is GPU use turned off.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // Makes the C library's time functions pick up the TZ value set above.
    tzset();
    QStandardPaths::setTestModeEnabled(true);
}

void prepareApplication()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setOrganizationName(QStringLiteral("ContentAppTests"));
    QApplication::setApplicationName(QApplication::applicationName());
    platform::Strings::setLanguage(QStringLiteral("en"));
    platform::Animator::setMode(platform::Animator::Mode::Instant);
    SecretWatch::watchConsole();

    // Settings and the data folder live in a fresh folder per run, removed at exit.
    static QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    // No test reaches the machine's keychain: secrets go to a file in that fresh folder.
    platform::SecretStore::shared().useBackend(
        std::make_unique<platform::FileSecretBackend>(platform::FileSecretBackend::defaultFilePath()));
}

void watchMessages()
{
    testRunHandler = qInstallMessageHandler(watchMessage);
}

int verdict(int result)
{
    // SecretWatch's verdict runs first and its result is passed on to ConnectWatch's.
    return ConnectWatch::verdict(SecretWatch::verdict(result));
}

} // namespace TestEnvironment
