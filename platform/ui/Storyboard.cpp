/*
 * Keeps screen and segue factories by identifier in one instance reached through main(). makeSegue
 * first looks for an entry registered for the source's class, walking the source's meta-object
 * chain from its own class upward. It then falls back to the entry registered without a source. It
 * builds the destination through instantiate and hands identifier, source and destination to the
 * entry's segue factory.
 */
#include "platform/ui/Storyboard.h"

#include "platform/ui/Segue.h"
#include "platform/ui/ViewController.h"

namespace platform {

Storyboard &Storyboard::main()
{
    // A function-local static, made on the first call.
    static Storyboard storyboard;
    return storyboard;
}

void Storyboard::registerScreen(const QString &identifier, ScreenFactory factory)
{
    // Registering an identifier again replaces its factory.
    m_screens.insert(identifier, std::move(factory));
}

ViewController *Storyboard::instantiate(const QString &identifier) const
{
    const auto it = m_screens.constFind(identifier);
    // Each call runs the factory, so callers get a new object every time.
    return it == m_screens.constEnd() ? nullptr : (*it)();
}

void Storyboard::registerSegue(const QString &identifier, const QString &destination, SegueFactory kind)
{
    m_segues.insert(identifier, SegueEntry{destination, std::move(kind)});
}

void Storyboard::registerSegue(const QString &identifier, const char *sourceClass, const QString &destination,
                               SegueFactory kind)
{
    m_seguesBySource[identifier].insert(QString::fromLatin1(sourceClass), SegueEntry{destination, std::move(kind)});
}

std::unique_ptr<Segue> Storyboard::makeSegue(const QString &identifier, ViewController *source) const
{
    const SegueEntry *entry = nullptr;
    const auto bySource = m_seguesBySource.constFind(identifier);
    // The walk starts at the most derived class, so the nearest registered ancestor wins. A null
    // source skips straight to the fallback.
    for (const QMetaObject *type = source ? source->metaObject() : nullptr;
         type && bySource != m_seguesBySource.constEnd() && !entry; type = type->superClass()) {
        const auto found = bySource->constFind(QString::fromLatin1(type->className()));
        if (found != bySource->constEnd())
            entry = &*found;
    }
    if (!entry) {
        const auto it = m_segues.constFind(identifier);
        if (it == m_segues.constEnd())
            return nullptr;
        entry = &*it;
    }
    // An unregistered destination gives no segue, even when the segue itself is registered.
    ViewController *destination = instantiate(entry->destination);
    if (!destination)
        return nullptr;
    return entry->kind(identifier, source, destination);
}

} // namespace platform
