/*
 * Saves the current settings, installs an edited copy for the object's lifetime, and reinstalls
 * the saved ones on destruction; copying is deleted so only one restore happens.
 */
#pragma once

#include "app/config/Config.h"

#include <functional>

// Changes the per-build settings for one scope, then restores them.
class ScopedConfig
{
public:
    explicit ScopedConfig(const std::function<void(Config::Settings &)> &change)
        : m_saved(Config::current())
    {
        Config::Settings settings = m_saved;
        change(settings);
        Config::replace(settings);
    }
    ~ScopedConfig() { Config::replace(m_saved); }
    ScopedConfig(const ScopedConfig &) = delete;
    ScopedConfig &operator=(const ScopedConfig &) = delete;

private:
    Config::Settings m_saved;
};
