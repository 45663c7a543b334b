#include "listkit/cells/PostCellStyle.h"

#include <QVBoxLayout>
#include <QWidget>

namespace PostCellStyle {

QWidget *makeContainer()
{
    auto *container = new QWidget;
    // Set, not inherited: inside a list's viewport the inherited role would be the list's own.
    container->setBackgroundRole(QPalette::Window);
    container->setAutoFillBackground(true);
    QPalette palette = container->palette();
    palette.setColor(QPalette::Window, Qt::white);
    container->setPalette(palette);
    return container;
}

void fill(QWidget *cell, QWidget *container)
{
    // Explicit margins: a prototype cell measured outside any window must lay out as in the list.
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
}

} // namespace PostCellStyle
