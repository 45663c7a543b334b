#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Which character set an XML feed is read in: the one its prolog names, when Qt knows it; else
// the one the HTTP answer named (Content-Type charset), when Qt knows that; else UTF-8. A
// byte-order mark decides before either. A prolog naming an unknown set is logged, not fatal.
class XmlCharset
{
public:
    // The document as text when the XML reader must not decode it by its prolog itself (it would
    // read it as UTF-8 or fail); nothing when it may.
    static std::optional<QString> decodedText(const QByteArray &document, const QByteArray &httpCharset);
};

} // namespace platform
