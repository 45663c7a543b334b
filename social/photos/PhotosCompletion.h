#pragma once

#include "social/photos/Photo.h"

#include <QList>
#include <functional>
#include <optional>

class QObject;

// The answer for one page of photos: success with the page's photos (possibly none), or failure
// and no list. Runs once, on the main thread.
using PhotosCompletion = std::function<void(bool success, const std::optional<QList<Photo>> &photos)>;

// For a tab without the arguments its source needs: says so in the log and fails the page, in a
// later turn; dropped when context is gone.
void failForInvalidConfiguration(QObject *context, PhotosCompletion completion);
