/*
 * Tests SecretStore::shared() with its file backend, which keeps the secrets file at
 * FileSecretBackend::defaultFilePath(). Each read, write and remove takes a context QObject and a
 * completion. The completion runs in a later turn of the event loop, in the order the requests
 * were made, and is dropped if its context is gone. The tests check that the file is owner-only,
 * is replaced as a whole with a new inode, and that any non-regular entry planted at the path is
 * set aside rather than followed. Unparsable content counts as empty, and a full disk leaves the
 * old file in place with no temporary file beside it.
 */
#include "FullDisk.h"
#include "LogCapture.h"
#include "PlantedEntry.h"
#include "TestEnvironment.h"
#include "WaitUntilQuiet.h"
#include "platform/foundation/FileSecretBackend.h"
#include "platform/foundation/SecretStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using platform::FileSecretBackend;
using platform::SecretStore;

namespace {

// Default values mean no file at the path.
struct FileState
{
    bool exists = false;
    unsigned mode = 0;
    ino_t inode = 0;
};

FileState stateOf(const QString &path)
{
    struct stat info
    {
    };
    // A failed stat reads as "does not exist", with mode and inode left at zero.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    // Masking with 07777 drops the file type and keeps the permission bits, so 0600 means read and
    // write for the owner only.
    return {true, unsigned(info.st_mode & 07777), info.st_ino};
}

} // namespace

// The test environment keeps the shared store in a file in the data folder, as here.
class SecretStoreTest : public QObject
{
    Q_OBJECT

    const QString path = FileSecretBackend::defaultFilePath();
    // One store shared by all tests; init resets only the file behind it.
    SecretStore &store = SecretStore::shared();
    // This context lives as long as the test object, so completions given it are never dropped.
    QObject context;

    // Waits for the asynchronous read by spinning the event loop until its completion has run.
    std::optional<QString> readBack(const QString &name)
    {
        bool done = false;
        std::optional<QString> secret;
        store.read(name, &context, [&](const std::optional<QString> &read) {
            done = true;
            secret = read;
        });
        // QTRY_VERIFY returns from its enclosing function on failure, which needs a void function;
        // the immediately called lambda provides one inside this value-returning helper.
        [&] { QTRY_VERIFY(done); }();
        return secret;
    }

    bool write(const QString &name, const QString &secret)
    {
        std::optional<bool> stored;
        store.write(name, secret, &context, [&](bool done) { stored = done; });
        [&] { QTRY_VERIFY(stored.has_value()); }();
        // If the wait times out, stored is still empty and the write counts as failed.
        return stored.value_or(false);
    }

    static QByteArray contentsOf(const QString &file)
    {
        QFile stored(file);
        // A missing or unopenable file reads as empty.
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Runs before each test, so every test starts with no secrets file.
    void init() { QFile::remove(path); }

    void keepsSecretsInAnOwnerOnlyFile()
    {
        QVERIFY(!path.isEmpty());
        QVERIFY(!readBack(QStringLiteral("token")));
        bool stored = false;
        store.write(QStringLiteral("token"), QStringLiteral("tok-1"), &context, [&](bool done) { stored = done; });
        QTRY_VERIFY(stored);
        // The new file is created owner-only.
        QCOMPARE(stateOf(path).mode, 0600u);
        QCOMPARE(readBack(QStringLiteral("token")), QStringLiteral("tok-1"));
        QVERIFY(!readBack(QStringLiteral("other")));
    }

    // A change writes a new file and puts it in the old one's place: never half a file, and never
    // the old file's looser permissions.
    void replacesTheFileAsAWhole()
    {
        QFile loose(path);
        QVERIFY(loose.open(QIODevice::WriteOnly));
        loose.write(R"({"other":"kept"})");
        loose.close();
        // The existing file is deliberately readable by group and others: 0644.
        QVERIFY(loose.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther));
        const FileState before = stateOf(path);
        QCOMPARE(before.mode, 0644u);

        bool stored = false;
        store.write(QStringLiteral("token"), QStringLiteral("tok-2"), &context, [&](bool done) { stored = done; });
        QTRY_VERIFY(stored);
        const FileState after = stateOf(path);
        QCOMPARE(after.mode, 0600u);
        // A different inode shows that a new file was renamed into place rather than the old one
        // rewritten.
        QVERIFY(after.inode != before.inode);
        // The entry already in the file survives, so a write keeps the other secrets.
        QCOMPARE(readBack(QStringLiteral("other")), QStringLiteral("kept"));
    }

    // Anything but a regular file planted at the file's path holds no secrets, as the log says, and
    // is replaced by an owner-only file: nothing is read or written through a link, and nothing
    // waits on a pipe.
    void aPlantedEntryIsReplacedNotFollowed_data() { PlantedEntry::addRows(); }
    void aPlantedEntryIsReplacedNotFollowed()
    {
        QFETCH(PlantedEntry::Kind, planted);
        const PlantedEntry occupant(path, planted, R"({"token":"planted"})");
        QVERIFY(occupant.isPlanted());
        LogCapture log;
        QVERIFY(!readBack(QStringLiteral("token")));
        // Reading the planted entry logs exactly one line saying it was set aside, and yields no
        // secret.
        QCOMPARE(log.lines(), QStringList{occupant.setAsideLine()});
        QVERIFY(write(QStringLiteral("token"), QStringLiteral("tok-5")));
        // Writing does not alter the planted occupant.
        QVERIFY(occupant.leftAlone());
        QCOMPARE(PlantedEntry::regularFileMode(path), 0600u);
        QCOMPARE(readBack(QStringLiteral("token")), QStringLiteral("tok-5"));
    }

    void operationsTakeEffectInOrder()
    {
        QStringList finished;
        // Four requests are queued back to back without waiting for any of them.
        store.write(QStringLiteral("token"), QStringLiteral("a"), &context,
                    [&](bool) { finished << QStringLiteral("a"); });
        store.write(QStringLiteral("token"), QStringLiteral("b"), &context,
                    [&](bool) { finished << QStringLiteral("b"); });
        store.read(QStringLiteral("token"), &context, [&](const std::optional<QString> &secret) {
            finished << QStringLiteral("read ") + secret.value_or(QString());
        });
        store.remove(QStringLiteral("token"), &context, [&](bool) { finished << QStringLiteral("removed"); });
        QVERIFY(finished.isEmpty()); // always in a later turn
        QTRY_COMPARE(finished.size(), 4);
        // The read queued after both writes sees "b", the later one.
        QCOMPARE(finished, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("read b"),
                                        QStringLiteral("removed")}));
        QVERIFY(!readBack(QStringLiteral("token")));
        // Removing the last secret deletes the file itself.
        QVERIFY(!stateOf(path).exists);
    }

    void unreadableFileHoldsNothingAndIsReplaced()
    {
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{not json");
        broken.close();
        // Unparsable content reads as no secret rather than as an error.
        QVERIFY(!readBack(QStringLiteral("token")));
        bool stored = false;
        store.write(QStringLiteral("token"), QStringLiteral("tok-3"), &context, [&](bool done) { stored = done; });
        QTRY_VERIFY(stored);
        QCOMPARE(readBack(QStringLiteral("token")), QStringLiteral("tok-3"));
    }

    // A small secret stays in the file's buffer until the flush; a large one fails at the write.
    void fullDiskKeepsTheStoredSecret_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::newRow("small") << QStringLiteral("tok-new");
        // 200000 characters is more than the filled disk can take, so this write fails during the
        // write itself.
        QTest::newRow("larger than the disk") << QString(200000, u'n');
    }
    void fullDiskKeepsTheStoredSecret()
    {
        QFETCH(QString, secret);
        const QString folder = QFileInfo(path).absolutePath();
        FullDisk disk(folder);
        // A secret is stored before the disk is filled, so there is something to keep.
        QVERIFY(write(QStringLiteral("token"), QStringLiteral("tok-old")));
        const QByteArray before = contentsOf(path);
        disk.fill();
        LogCapture log;
        QVERIFY(!write(QStringLiteral("token"), secret));
        // The stored file is byte for byte what it was before the failed write.
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(readBack(QStringLiteral("token")), QStringLiteral("tok-old"));
        // A failed save logs exactly one line.
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().startsWith(QStringLiteral("Could not save the secrets file: ")),
                 qPrintable(log.lines().first()));
        // No half-written temporary file is left beside it.
        QCOMPARE(QDir(folder).entryList({QStringLiteral("secrets.json*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("secrets.json")});
    }

    void completionIsDroppedWithItsContext()
    {
        bool called = false;
        auto *gone = new QObject;
        // The context is deleted before the store runs this completion, so it must never be
        // called.
        store.read(QStringLiteral("token"), gone, [&](const std::optional<QString> &) { called = true; });
        delete gone;
        // Without a context nothing is told, but the write still happens.
        store.write(QStringLiteral("token"), QStringLiteral("tok-4"), nullptr, {});
        // Waits for both queued operations to finish.
        QVERIFY(waitUntilQuiet());
        QVERIFY(!called);
        QCOMPARE(readBack(QStringLiteral("token")), QStringLiteral("tok-4"));
    }
};

APP_TEST_MAIN(SecretStoreTest)
#include "tst_secretstore.moc"
