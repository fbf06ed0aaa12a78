#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class ApiRequest;

// A "fields"-style selection: every field, or only those named (plus "id").
struct FieldSelection {
    bool all = true;
    QSet<QString> names;
    bool includes(const QString &field) const
    {
        return all || field == QLatin1String("id") || names.contains(field);
    }
};

// Reading and validating query parameters against fixed lists; anything not on the
// list is refused with 400 before it reaches a query.
namespace QueryOptions {

FieldSelection fields(const ApiRequest &request, const QString &key, const QStringList &allowed);
QString choice(
    const ApiRequest &request, const QString &key, const QStringList &allowed, const QString &fallback);
QStringList choices(
    const ApiRequest &request, const QString &key, const QStringList &allowed, const QStringList &fallback);
bool flag(const ApiRequest &request, const QString &key, bool fallback);
int limit(const ApiRequest &request, const QString &key, int fallback, int maximum);
// The activity filter: "all", or action types (with the "updateCard:…" sub-types).
// Returns an empty list when the parameter is absent or "none".
QStringList actionTypes(const ApiRequest &request, const QString &key);
// "before" as a date; nothing when absent. Throws 400 when it is no date.
std::optional<QDateTime> beforeDate(const ApiRequest &request);

} // namespace QueryOptions
