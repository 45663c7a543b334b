#pragma once

#include "platform/services/AdRequest.h"

// Gives the ads wrapper plain requests with nothing targeted.
class AdRequestBuilder : public platform::AdRequestBuilding
{
public:
    platform::AdRequest build() const override { return {}; }
};
