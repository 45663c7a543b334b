#pragma once

#include "PresentationRecorder.h"
#include "platform/ui/Gallery.h"

// Records galleries instead of presenting them.
using GalleryRecorder = PresentationRecorder<platform::Gallery>;
