#pragma once

#include <QStringList>

namespace platform {

// What an ad load asks for; the default asks for any ad.
struct AdRequest
{
    QStringList keywords;
};

// Makes the requests of the ads wrapper.
class AdRequestBuilding
{
public:
    virtual ~AdRequestBuilding() = default;
    virtual AdRequest build() const = 0;
};

} // namespace platform
