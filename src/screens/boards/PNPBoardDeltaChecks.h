#pragma once

#include "PNPJSONValue.h"

#include <QString>

// The fields of a socket delta that the board screen relies on, by entity: each must have its JSON type
// when present (a wrongly typed one would clear the stored value, or move a card nowhere).
namespace PNPBoardDeltaChecks {

enum class Kind { Card, List, Board, Action, Member, Checklist };

// The first field of the delta that is present with another type than its own ("pos is not a number"),
// or empty when there is none.
QString wronglyTypedField(PNPJSONValue delta, Kind kind);

} // namespace PNPBoardDeltaChecks
