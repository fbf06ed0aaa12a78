#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class ApiRequest;

// Validation of the values clients send in bodies; each throws 400 for a bad value.
namespace FieldValues {

// "1"/"0"/"true"/"false".
bool boolean(const QString &name, const QString &text);
// A name-like text: trimmed, not empty, at most maxLength characters.
QString requiredText(const QString &name, const QString &text, int maxLength = 16384);
// A free text of at most maxLength characters (may be empty).
QString optionalText(const QString &name, const QString &text, int maxLength = 16384);
// A position: a finite non-negative number, "top" or "bottom". `first` and `last` are
// the positions of the current first and last item, when there are items.
double position(const QString &text, std::optional<double> first, std::optional<double> last);
// A due date, or none for the empty text.
std::optional<QDateTime> optionalDate(const QString &name, const QString &text);
// A board preference string for the given preference.
QString preference(const QString &name, const QString &text, const QStringList &allowed);

} // namespace FieldValues
