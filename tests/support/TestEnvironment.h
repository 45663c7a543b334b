#pragma once

#include <QtTest/QtTest>

// Fixes what a test must not inherit from the machine: locale, time zone, the user's folders and
// settings, animation timing. Called by APP_TEST_MAIN before the application object exists
// (prepareProcess) and right after (prepareApplication). The run fails when a secret marker
// reached the console or a Qt message (SecretWatch), or when Qt refused a connection (ConnectWatch).
namespace TestEnvironment {
void prepareProcess();
void prepareApplication();
// Once the test run handles Qt messages: every message passes the watches first.
void watchMessages();
// result, or a failure when a watch found something.
int verdict(int result);
} // namespace TestEnvironment

#define APP_TEST_MAIN(TestObject)                                                                                      \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestEnvironment::prepareProcess();                                                                             \
        QApplication app(argc, argv);                                                                                  \
        TestEnvironment::prepareApplication();                                                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        QTest::qInit(&tc, argc, argv);                                                                                 \
        TestEnvironment::watchMessages();                                                                              \
        const int result = QTest::qRun();                                                                              \
        QTest::qCleanup();                                                                                             \
        return TestEnvironment::verdict(result);                                                                       \
    }
