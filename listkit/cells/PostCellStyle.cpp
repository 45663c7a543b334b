#include "listkit/cells/PostCellStyle.h"

#include "listkit/cells/CellBackground.h"

#include <QVBoxLayout>
#include <QWidget>

namespace PostCellStyle {

QWidget *makeContainer()
{
    auto *container = new QWidget;
    fillCellBackground(container, Qt::white);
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
