#pragma once

#include "listkit/records/WPPost.h"

// The empty post the post list puts where the category strip goes; recognised by its kind only.
class SliderStub : public WPPost
{
};
