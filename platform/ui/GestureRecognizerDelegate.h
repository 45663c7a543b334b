#pragma once

namespace platform {

class GestureRecognizer;

// Lets an owner veto a recogniser's start and allow it to run together with another one.
// The delegate must outlive the recogniser (usually it owns it).
class GestureRecognizerDelegate
{
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer *recognizer)
    {
        (void)recognizer;
        return true;
    }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer *recognizer, GestureRecognizer *other)
    {
        (void)recognizer;
        (void)other;
        return false;
    }
};

} // namespace platform
