#pragma once

#include <QString>

// The member whose store the boards benchmarks start from.
extern const QString boardsStoreMemberIdentifier;

// Writes a new store file at `path`: one member in ten organizations with 200 boards (every eleventh without
// an organization), each with 5 lists, 100 cards and 250 actions.
void fillBoardsStore(const QString &path);
