#pragma once

#include "platform/ui/PresentationHook.h"

#include <QList>
#include <QPointer>

// Records the screens of one kind (ActivitySheet, Gallery) instead of presenting them. A recorded
// screen belongs to its source screen, so it goes away with it.
template <typename Screen>
class PresentationRecorder
{
public:
    PresentationRecorder()
    {
        platform::PresentationHook<Screen>::set([this](platform::ViewController *source, Screen *screen) {
            screen->setParent(source);
            presented.append(screen);
        });
    }
    ~PresentationRecorder() { platform::PresentationHook<Screen>::set({}); }
    PresentationRecorder(const PresentationRecorder &) = delete;
    PresentationRecorder &operator=(const PresentationRecorder &) = delete;

    Screen *last() const { return presented.isEmpty() ? nullptr : presented.last().data(); }

    QList<QPointer<Screen>> presented;
};
