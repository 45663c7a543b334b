#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

// Where SecretStore keeps its entries. Each operation calls done exactly once, on the main thread,
// now or later; operations finish in the order they were started.
class SecretBackend
{
public:
    // The secret (none when there is no entry) and whether the backend could be asked at all.
    using ReadDone = std::function<void(const std::optional<QString> &secret, bool answered)>;
    using Done = std::function<void(bool done)>;

    virtual ~SecretBackend() = default;
    virtual void read(const QString &name, ReadDone done) = 0;
    virtual void write(const QString &name, const QString &secret, Done done) = 0;
    virtual void remove(const QString &name, Done done) = 0;
};

} // namespace platform
