#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class ViewController;
}

// Which screen a tab of a provider type shows. Each subsystem registers the types it serves (with
// the screen's storyboard identifier and the flags the type sets on the screen) from its own
// <Subsystem>Screens.cpp; the tab factory reads only this table. Types match whole, ignoring case.
class ProviderScreens
{
public:
    using Flags = std::function<void(platform::ViewController *screen)>;

    struct Provider
    {
        QString identifier;
        Flags flags;
    };

    static ProviderScreens &main();

    void registerProvider(const QString &type, const QString &identifier, Flags flags = {});
    // The same with one flag of the screen class the identifier makes, set to value.
    template <typename Screen, typename Field, typename Value>
    void registerProvider(const QString &type, const QString &identifier, Field Screen::*flag, Value value)
    {
        registerProvider(type, identifier, [flag, value](platform::ViewController *screen) {
            if (auto *typed = qobject_cast<Screen *>(screen))
                typed->*flag = value;
        });
    }

    // The provider of a type, or nullptr for a type no subsystem serves.
    const Provider *find(const QString &type) const;
    // Every type served, case-folded and sorted: what the configuration reference must name.
    QStringList types() const;

private:
    QHash<QString, Provider> m_providers;
};
