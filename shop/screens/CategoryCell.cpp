/*
 * Shows the set category's image and name on the tile; with no category set, the tile is left as
 * it was.
 */
#include "shop/screens/CategoryCell.h"

#include <QLabel>

void CategoryCell::configure()
{
    if (!category)
        return;
    showPicture(category->image ? category->image->src : std::nullopt);
    captionLabel()->setText(category->name.value_or(QString()));
}
