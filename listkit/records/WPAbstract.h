#pragma once

#include <QList>
#include <memory>

// Common base of the WordPress records. The WordPress client hands its results over as a list of
// these; each caller converts the elements to the kind it asked for (std::dynamic_pointer_cast).
class WPAbstract
{
public:
    WPAbstract() = default;
    virtual ~WPAbstract() = default;
    WPAbstract(const WPAbstract &) = default;
    WPAbstract &operator=(const WPAbstract &) = default;
};

using WPRecordList = QList<std::shared_ptr<WPAbstract>>;
