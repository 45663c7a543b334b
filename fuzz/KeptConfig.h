#pragma once

#include "app/config/ConfigParserDelegate.h"

#include <optional>

// Keeps what a configuration parse gave; a failure is an answer like any other.
struct KeptConfig : ConfigParserDelegate
{
    std::optional<QList<Section>> sections;

    void configParserDidFail(const QString &) override { }
    void configParserDidParseSections(const QList<Section> &parsed) override { sections = parsed; }
};
