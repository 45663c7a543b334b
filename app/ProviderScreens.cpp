/*
 * Holds the process-wide table of provider types. Keys are case-folded on both insert and lookup,
 * so "Overview" and "overview" share one entry, and registering a type again replaces the earlier
 * provider.
 */
#include "app/ProviderScreens.h"

ProviderScreens &ProviderScreens::main()
{
    static ProviderScreens providers;
    return providers;
}

void ProviderScreens::registerProvider(const QString &type, const QString &identifier, Flags flags)
{
    m_providers.insert(type.toCaseFolded(), Provider{identifier, flags});
}

const ProviderScreens::Provider *ProviderScreens::find(const QString &type) const
{
    const auto found = m_providers.constFind(type.toCaseFolded());
    // The returned pointer points into the hash and stays valid only until the table is next
    // changed.
    return found == m_providers.constEnd() ? nullptr : &found.value();
}

QStringList ProviderScreens::types() const
{
    QStringList types = m_providers.keys();
    types.sort();
    return types;
}
