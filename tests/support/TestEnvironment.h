#pragma once

#include <QtTest/QtTest>

// Fixes what a test must not inherit from the machine: locale, time zone, the user's folders and
// settings, animation timing. Called by APP_TEST_MAIN before the application object exists
// (prepareProcess) and right after (prepareApplication).
namespace TestEnvironment {
void prepareProcess();
void prepareApplication();
} // namespace TestEnvironment

#define APP_TEST_MAIN(TestObject)                                                                                      \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TestEnvironment::prepareProcess();                                                                             \
        QApplication app(argc, argv);                                                                                  \
        TestEnvironment::prepareApplication();                                                                         \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
