#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace platform {

// The row of tabs under a tab bar controller: one button per tab (icon above title), the selected
// one in the tint colour. Only taps report, through itemSelected, also on the selected tab.
class TabBar : public QWidget
{
    Q_OBJECT

public:
    struct Item
    {
        QString title;
        QIcon icon;
    };

    explicit TabBar(QWidget *parent = nullptr);

    void setItems(const QList<Item> &items);
    QList<Item> items() const { return m_items; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);
    QColor unselectedItemTintColor() const { return m_unselectedColor; }
    void setUnselectedItemTintColor(const QColor &color);
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }

    // What a tap on tab index does.
    void tap(int index);

    QSize sizeHint() const override;

Q_SIGNALS:
    void itemSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    QList<Item> m_items;
    QList<QToolButton *> m_buttons;
    QHBoxLayout *m_row;
    int m_selected = -1;
    QColor m_tintColor = QColor(0, 122, 255);
    QColor m_unselectedColor = QColor(142, 142, 147);
    QColor m_barTintColor = Qt::white;
    bool m_translucent = true;
};

} // namespace platform
