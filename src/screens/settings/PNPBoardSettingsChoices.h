#pragma once

#include "PNPPermissionChoice.h"

#include <QList>

class PNPBoard;
class PNPMember;

// What the board-settings choosers offer. Commenting, voting and adding members never offer a level wider
// than the board's visibility, so that nothing is opened wider than the board itself.
namespace PNPBoardSettingsChoices {

// One choice per visibility the member may give the board, with its coloured picture.
QList<PNPPermissionChoice> visibilityChoices(const PNPMember *member, const PNPBoard *board);
// One choice per visibility of the list, in its order: the long text, the description and the picture.
QList<PNPPermissionChoice> visibilityChoices(const QList<PNPPermissionLevel> &visibilities);
// Disabled, members, observers (where the board has the role or already uses it), its organization (when
// it has one) and public.
QList<PNPPermissionChoice> commentingChoices(const PNPBoard *board);
QList<PNPPermissionChoice> votingChoices(const PNPBoard *board);
// Admins or members.
QList<PNPPermissionChoice> addingMembersChoices(const PNPBoard *board);
// The name of a visibility's coloured picture.
QString visibilityImageName(quint32 visibility);

} // namespace PNPBoardSettingsChoices
