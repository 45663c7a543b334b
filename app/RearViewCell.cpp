/*
 * Supplies the drawer row's look: light text in the drawer text colour, and a selected-background
 * view painted in the same highlight colour that the menu uses for the entry in force.
 */
#include "app/RearViewCell.h"

#include "app/bars/AppColors.h"

#include <QLabel>

QColor selectedRowColor()
{
    // Built once on first use: a dark blue at 20% opacity.
    static const QColor color = QColor::fromRgbF(0.0f, 66.0f / 255.0f, 117.0f / 255.0f, 0.2f);
    return color;
}

RearViewCell::RearViewCell(QWidget *parent)
    : platform::TableViewCell(identifier, parent)
{
    QPalette palette = textLabel()->palette();
    palette.setColor(QPalette::WindowText, AppColors::drawerTextColor());
    textLabel()->setPalette(palette);
    auto *selected = new QWidget;
    selected->setAutoFillBackground(true);
    QPalette selectedPalette = selected->palette();
    selectedPalette.setColor(QPalette::Window, selectedRowColor());
    selected->setPalette(selectedPalette);
    // A tapped row and the entry in force then share one highlight colour.
    setSelectedBackgroundView(selected);
}

void RearViewCell::prepareForReuse()
{
    platform::TableViewCell::prepareForReuse();
    // Clears the icon so a reused row shows no image unless cellForRow sets one.
    setImage(QIcon());
}
