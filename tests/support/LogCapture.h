/*
 * Keeps the lines in arrival order. contains matches whole lines exactly. Copying is deleted
 * because the installed sink captures this object.
 */
#pragma once

#include <QStringList>

// Collects the console lines written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &line) const { return m_lines.contains(line); }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};
