/*
 * Holds a bar button's title or icon, its style and its enabled state; changed fires only when the
 * enabled state really changes, and trigger emits triggered only while enabled.
 */
#include "platform/ui/BarButtonItem.h"

namespace platform {

BarButtonItem::BarButtonItem(const QIcon &icon, Style style, QObject *parent)
    : QObject(parent)
    , m_icon(icon)
    , m_style(style)
{
}

BarButtonItem::BarButtonItem(const QString &title, Style style, QObject *parent)
    : QObject(parent)
    , m_title(title)
    , m_style(style)
{
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void BarButtonItem::trigger()
{
    if (m_enabled)
        Q_EMIT triggered();
}

} // namespace platform
