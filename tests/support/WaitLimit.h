#pragma once

#include <QTest>
#include <chrono>

// How long a test waits for a condition before it fails. Every wait returns as soon as its
// condition holds, so the limit costs nothing when things work; it is generous so that only a hang
// reaches it, not a machine busy with other work. The tests' build includes this header first in
// every test source (tests/CMakeLists.txt), so that Qt's QTRY_ macros below wait this long rather
// than their 5 s; waitUntil() stands for QTest::qWaitFor, and waitUntilQuiet() waits as long.
namespace TestWait {
inline constexpr std::chrono::milliseconds limit{60000};
inline constexpr int limitMs = int(limit.count());
} // namespace TestWait

// Waits until predicate holds, at most the test-wide limit; whether it held.
template <typename Predicate>
[[nodiscard]] bool waitUntil(Predicate predicate)
{
    return QTest::qWaitFor(predicate, TestWait::limitMs);
}

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestWait::limitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, TestWait::limitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestWait::limitMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, TestWait::limitMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, TestWait::limitMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, TestWait::limitMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, TestWait::limitMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, TestWait::limitMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, TestWait::limitMs)
