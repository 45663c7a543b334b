#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class Segue;
class ViewController;

// The registry of screens and segues by identifier. The app registers its scenes once at start;
// screens are then made by identifier, and segues by identifier from a source screen.
class Storyboard
{
public:
    using ScreenFactory = std::function<ViewController *()>;
    using SegueFactory = std::function<std::unique_ptr<Segue>(const QString &identifier, ViewController *source,
                                                              ViewController *destination)>;

    static Storyboard &main();

    void registerScreen(const QString &identifier, ScreenFactory factory);
    // A screen class made with its default constructor.
    template <typename Screen>
    void registerScreen(const QString &identifier)
    {
        registerScreen(identifier, [] { return new Screen; });
    }
    bool hasScreen(const QString &identifier) const { return m_screens.contains(identifier); }
    // A new screen, or nullptr for an unknown identifier.
    ViewController *instantiate(const QString &identifier) const;
    template <typename T>
    T *instantiateAs(const QString &identifier) const
    {
        return qobject_cast<T *>(instantiate(identifier));
    }

    // A segue leads to the screen registered as destination; kind makes the segue object.
    void registerSegue(const QString &identifier, const QString &destination, SegueFactory kind);
    // As registerSegue, for sources of the class sourceClass (or derived from it) only: two screens
    // may lead different places under one identifier. Such an entry wins over one without source.
    void registerSegue(const QString &identifier, const char *sourceClass, const QString &destination,
                       SegueFactory kind);
    std::unique_ptr<Segue> makeSegue(const QString &identifier, ViewController *source) const;

    template <typename SegueClass>
    static SegueFactory kind()
    {
        return [](const QString &identifier, ViewController *source, ViewController *destination) {
            return std::unique_ptr<Segue>(new SegueClass(identifier, source, destination));
        };
    }

private:
    struct SegueEntry
    {
        QString destination;
        SegueFactory kind;
    };
    QHash<QString, ScreenFactory> m_screens;
    QHash<QString, SegueEntry> m_segues;
    QHash<QString, QHash<QString, SegueEntry>> m_seguesBySource; // by identifier, then source class
};

} // namespace platform
