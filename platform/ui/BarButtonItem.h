#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace platform {

// A button of a navigation bar: a title or an icon. The bar makes the widget; the screen connects
// to triggered.
class BarButtonItem : public QObject
{
    Q_OBJECT

public:
    enum class Style { Plain, Done };

    explicit BarButtonItem(const QIcon &icon, Style style = Style::Plain, QObject *parent = nullptr);
    explicit BarButtonItem(const QString &title, Style style = Style::Plain, QObject *parent = nullptr);

    QString title() const { return m_title; }
    QIcon icon() const { return m_icon; }
    Style style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // What a tap on the item's button does.
    void trigger();

Q_SIGNALS:
    void triggered();
    void changed();

private:
    QString m_title;
    QIcon m_icon;
    Style m_style;
    bool m_enabled = true;
};

} // namespace platform
