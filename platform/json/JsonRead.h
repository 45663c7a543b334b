#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The lenient reading rules of the WordPress answers: a missing or mistyped member gives an unset
// field (or the documented default), never an error. Paths are walked with QJsonValue's
// operator[], which yields undefined for a missing member, a non-object or an empty list.
namespace JsonRead {

// A JSON string, otherwise unset.
std::optional<QString> text(const QJsonValue &value);
// A string unchanged, a number as decimal text, true or false as words, otherwise empty.
QString textForm(const QJsonValue &value);
// A number cut to a whole number, true or false as 1 or 0, otherwise unset; so is a number
// outside the 64-bit range.
std::optional<qint64> integer(const QJsonValue &value);
// As integer, also a string holding a decimal number; otherwise 0.
std::optional<qint64> integerForm(const QJsonValue &value);
// A number, or a string holding a decimal number, as a 32-bit float; anything else (and what
// does not fit a float) gives 0.
float floatForm(const QJsonValue &value);
// JSON true or false, otherwise unset.
std::optional<bool> boolean(const QJsonValue &value);
// The array itself, possibly empty; unset for any other value, so absent and empty stay apart.
std::optional<QJsonArray> list(const QJsonValue &value);
// The elements of an array, otherwise none.
QList<QJsonValue> listForm(const QJsonValue &value);
// The values of an object's members (in the reader's order); with arraysToo, an array's elements.
QList<QJsonValue> members(const QJsonValue &value, bool arraysToo = false);
// A text percent-encoded so that only the characters allowed in a URL query stay as they are
// (letters, digits and @ ! $ & ' ( ) * + , - . / : ; = ? _ ~); an existing "%" is escaped too.
std::optional<QString> encoded(const std::optional<QString> &text);

// A response body read as JSON, where a bare top-level value ("42", "\"x\"") counts too.
std::optional<QJsonValue> document(const QByteArray &body);

} // namespace JsonRead
