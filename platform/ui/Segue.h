#pragma once

#include <QString>

namespace platform {

class ViewController;

// A transition by identifier from a source screen to a destination the storyboard made.
// Subclasses decide what performing it means (push, replace a container's child, ...).
class Segue
{
public:
    Segue(QString identifier, ViewController *source, ViewController *destination)
        : m_identifier(std::move(identifier))
        , m_source(source)
        , m_destination(destination)
    {
    }
    virtual ~Segue() = default;

    const QString &identifier() const { return m_identifier; }
    ViewController *source() const { return m_source; }
    ViewController *destination() const { return m_destination; }

    virtual void perform() = 0;

private:
    QString m_identifier;
    ViewController *m_source;
    ViewController *m_destination;
};

// Pushes the destination onto the source's navigation controller, animated.
class PushSegue : public Segue
{
public:
    using Segue::Segue;
    void perform() override;
};

} // namespace platform
