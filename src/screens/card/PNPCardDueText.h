#pragma once

#include <QDateTime>
#include <QString>

// The due row's text: "Due %@ at %@", the date part by how far the due date is from now (either way): the
// date with its year beyond 90 days, the month and day beyond 30 days, otherwise the relative phrase; then
// the time in the locale's short style. Empty without a due date.
namespace PNPCardDueText {

QString textForDueDate(const QDateTime &due, const QDateTime &now);

} // namespace PNPCardDueText
