/*
 * Reads and edits a card's labels, stored as a list of entries that are usually colour-and-name
 * dictionaries. allLabels turns the dictionaries into labels sorted by colour, and labelOfColor
 * searches that list. addLabel appends a dictionary only for a new colour. removeLabel matches
 * both dictionaries and plain colour strings, so it can remove entries that allLabels skips.
 */
#include "PNPCard.h"

#include "PNPCrashReporter.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
bool isDictionary(const QVariant &entry)
{
    const QMetaType type = entry.metaType();
    return type == QMetaType::fromType<QVariantMap>() || type == QMetaType::fromType<QVariantHash>();
}
} // namespace

QList<PNPLabel> PNPCard::allLabels() const
{
    QList<PNPLabel> labels;
    for (const QVariant &entry : this->labels()) {
        // Entries that are not dictionaries, such as plain colour strings, are reported and left
        // out of the result.
        if (!isDictionary(entry)) {
            PNPCrashReporter::reportHandledException(
                u"NSException"_s, u"called label with class %1"_s.arg(QString::fromLatin1(entry.typeName())));
            continue;
        }
        const QVariantMap dictionary = entry.toMap();
        labels.append(PNPLabel::labelWithColorString(
            dictionary.value(u"color"_s).toString(), dictionary.value(u"name"_s).toString()));
    }
    // Stable, so labels sharing a colour keep their stored order and labelOfColor returns the
    // first of them.
    std::stable_sort(labels.begin(), labels.end(),
        [](const PNPLabel &a, const PNPLabel &b) { return a.color() < b.color(); });
    return labels;
}

std::optional<PNPLabel> PNPCard::labelOfColor(qint32 color) const
{
    for (const PNPLabel &label : allLabels())
        if (label.color() == color)
            return label;
    return std::nullopt;
}

void PNPCard::addLabel(const PNPLabel &label)
{
    // Adding a colour the card already has changes nothing, so repeated adds do not duplicate
    // entries.
    if (hasLabelOfColor(label.color()))
        return;
    QVariantList entries = labels();
    entries.append(label.labelAsDictionary());
    setLabels(entries);
}

void PNPCard::removeLabel(const PNPLabel &label)
{
    const QString colorString = label.colorString();
    // A label with no colour string cannot match any entry, so nothing is removed.
    if (colorString.isNull())
        return;
    QVariantList entries = labels();
    // Older cards may hold a plain colour string instead of a dictionary.
    const auto matches = [&colorString](const QVariant &entry) {
        return isDictionary(entry)
            ? entry.toMap().value(u"color"_s).toString() == colorString
            : entry.metaType() == QMetaType::fromType<QString>() && entry.toString() == colorString;
    };
    // Only the first matching entry is removed. The labels are written back only when something
    // was removed.
    if (const auto found = std::find_if(entries.begin(), entries.end(), matches); found != entries.end()) {
        entries.erase(found);
        setLabels(entries);
    }
}
