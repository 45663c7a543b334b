#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

// What a watch over a test run found: lines named by the test function and row they came in,
// collected from any thread and turned into a failed run at its end.
class RunFindings
{
public:
    // headline names what was found, as in "A secret marker reached the console or a Qt message".
    explicit RunFindings(const char *headline)
        : m_headline(headline)
    {
    }

    void record(const QString &line);
    // result, or a failure when anything was recorded (each finding is printed).
    int verdict(int result) const;

private:
    const char *m_headline;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
