/*
 * Collects findings from any thread under a mutex, each prefixed with the running test function
 * and data row, then prints them all and fails the run when any exist.
 */
#include "RunFindings.h"

#include <QtTest/QtTest>
#include <algorithm>
#include <cstdio>

void RunFindings::record(const QString &line)
{
    const char *function = QTest::currentTestFunction();
    const char *row = QTest::currentDataTag();
    const QString named = QStringLiteral("%1(%2): %3")
                              .arg(QLatin1String(function ? function : "outside a test"), QLatin1String(row ? row : ""),
                                   line);
    QMutexLocker lock(&m_mutex);
    m_lines.append(named);
}

int RunFindings::verdict(int result) const
{
    const QStringList lines = [this] {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }();
    for (const QString &line : lines)
        std::fprintf(stderr, "FAIL! %s in %s\n", m_headline, qPrintable(line));
    // A result of 0 with one finding gives 1, while a result of 3 stays 3.
    return lines.isEmpty() ? result : std::max(result, 1);
}
