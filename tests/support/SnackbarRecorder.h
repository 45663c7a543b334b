#pragma once

#include "platform/ui/Snackbar.h"

#include <QList>

// Records the snackbar messages instead of showing them.
class SnackbarRecorder
{
public:
    SnackbarRecorder()
    {
        platform::Snackbar::setPresenter(
            [this](platform::ViewController *, const platform::Snackbar::Message &message) { shown.append(message); });
    }
    ~SnackbarRecorder() { platform::Snackbar::setPresenter({}); }
    SnackbarRecorder(const SnackbarRecorder &) = delete;
    SnackbarRecorder &operator=(const SnackbarRecorder &) = delete;

    QList<platform::Snackbar::Message> shown;
};
