/*
 * Maps the six label colours, which are indexes into nameKeys, to the attribute that holds each
 * colour's name on the board's label record. Every colour outside 0..5 is rejected up front:
 * lookups give no label or an empty name, and writes are ignored. PNPBoard turns a colour into a
 * label through its label record when that record exists.
 */
#include "PNPBoard.h"
#include "PNPBoardLabels.h"

#include <array>

namespace {
// The name attribute of each colour, indexed by PNPLabelColor.
constexpr std::array<int, 6> nameKeys { PNPBoardLabels::greenNameKey, PNPBoardLabels::yellowNameKey,
    PNPBoardLabels::orangeNameKey, PNPBoardLabels::redNameKey, PNPBoardLabels::purpleNameKey,
    PNPBoardLabels::blueNameKey };

bool isKnownColor(qint32 color)
{
    return color >= 0 && color < qint32(nameKeys.size());
}
} // namespace

std::optional<PNPLabel> PNPBoardLabels::labelForColor(qint32 color) const
{
    if (!isKnownColor(color))
        return std::nullopt;
    // The name may be empty when the board has not named this colour, but a known colour always
    // yields a label.
    return PNPLabel::labelWithColor(color, labelNameForColor(color));
}

QString PNPBoardLabels::labelNameForColor(qint32 color) const
{
    return isKnownColor(color) ? value(nameKeys.at(color)).toString() : QString();
}

void PNPBoardLabels::setLabelNameForColor(const QString &name, qint32 color)
{
    if (isKnownColor(color))
        setValue(nameKeys.at(color), name);
}

std::optional<PNPLabel> PNPBoard::labelWithColor(qint32 color) const
{
    // Before the board's label names have loaded its colours are shown without names.
    if (const PNPBoardLabels *labels = boardLabels())
        return labels->labelForColor(color);
    // The same colour range check applies on this path, so an unknown colour gives no label
    // whether or not the names have loaded.
    return isKnownColor(color) ? std::optional(PNPLabel::labelWithColor(color)) : std::nullopt;
}
