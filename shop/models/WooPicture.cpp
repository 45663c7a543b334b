/*
 * Fills the picture fields shared by product and variation images; each subclass's fromJson calls
 * this first, then reads its own caption keys.
 */
#include "shop/models/WooPicture.h"

#include "shop/models/WooJsonReader.h"

using namespace Qt::StringLiterals;

void WooPicture::readPicture(const WooJsonReader &read)
{
    read.whole("id"_L1, id);
    read.date("date_created"_L1, dateCreated);
    read.date("date_created_gmt"_L1, dateCreatedGMT);
    read.date("date_modified"_L1, dateModified);
    read.date("date_modified_gmt"_L1, dateModifiedGMT);
    read.url("src"_L1, src);
    read.text("alt"_L1, alt);
}
