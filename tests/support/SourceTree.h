#pragma once

#include <QString>

// The project's source folder, where tests and benchmarks read their fixtures and the files they
// check. The build writes it into one generated source of its own (tests/CMakeLists.txt), not into
// the programs' compile flags, so that a compiler cache serves a clone at another path too.
namespace SourceTree {
extern const char *const root;

// The absolute path of a file given relative to the source folder.
inline QString path(const QString &relative)
{
    return QString::fromUtf8(root) + u'/' + relative;
}
} // namespace SourceTree
