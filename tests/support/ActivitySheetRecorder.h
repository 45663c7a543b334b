#pragma once

#include "PresentationRecorder.h"
#include "platform/ui/ActivitySheet.h"

// Records share sheets instead of presenting them.
using ActivitySheetRecorder = PresentationRecorder<platform::ActivitySheet>;
