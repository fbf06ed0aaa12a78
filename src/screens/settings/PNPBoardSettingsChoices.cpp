/*
 * Builds the lists the board-settings choosers offer. For commenting and voting, audienceChoices
 * adds levels in a fixed order with the chooser's own sentences, includes observers and
 * organization only when they apply, and then notWiderThanBoard drops any level numerically above
 * the board's visibility. Visibility choices map the given visibilities one to one, each with its
 * long text, description and picture name. Each choice carries its permission level, which the
 * settings screen compares and writes back.
 */
#include "PNPBoardSettingsChoices.h"

#include "PNPBoard.h"
#include "PNPCollections.h"
#include "PNPMember.h"
#include "PNPOrganization.h"

using namespace Qt::Literals::StringLiterals;

namespace PNPBoardSettingsChoices {

namespace {

// The sentences of one audience chooser, by level; an empty sentence is a level the chooser never offers.
struct Sentences {
    QString disabled;
    QString members;
    QString observers;
    QString organization; // with the organization's name
    QString everyone;
};

// Title is the level's long name, the subtitle is given, and there is no picture.
PNPPermissionChoice choice(quint32 level, const QString &subtitle)
{
    return { PNPBoard::humanReadableLongStringForPermissionLevel(level), subtitle, QString(), level };
}

// Keeps only choices whose level is at most the board's visibility level, in their order, treating
// a higher number as a wider audience.
QList<PNPPermissionChoice> notWiderThanBoard(const PNPBoard *board, const QList<PNPPermissionChoice> &choices)
{
    const quint32 visibility = board->visibilityPermissionLevel();
    return PNPCollections::where(
        choices, [visibility](const PNPPermissionChoice &c) { return c.permissionLevel() <= visibility; });
}

QList<PNPPermissionChoice> audienceChoices(
    const PNPBoard *board, quint32 currentLevel, const Sentences &sentences)
{
    QList<PNPPermissionChoice> choices { choice(PNPPermissionLevelDisabled, sentences.disabled),
        choice(PNPPermissionLevelMembers, sentences.members) };
    // Observers is offered also when it is already the current level, so the setting in use stays
    // among the choices even with the role off.
    if (board->isObserverRoleEnabled() || currentLevel == PNPPermissionLevelObservers)
        choices.append(choice(PNPPermissionLevelObservers, sentences.observers));
    // The organization sentence's %1 is filled with the organization's display name.
    if (const PNPOrganization *organization = board->organization())
        choices.append(
            choice(PNPPermissionLevelOrg, sentences.organization.arg(organization->displayName())));
    // Public is always added, but the filter below drops it unless the board's visibility level is
    // at least as high.
    choices.append(choice(PNPPermissionLevelPublic, sentences.everyone));
    return notWiderThanBoard(board, choices);
}

} // namespace

QString visibilityImageName(quint32 visibility)
{
    // Observers takes the private picture and organization the org picture; every other level,
    // public included, takes the public one.
    switch (visibility) {
    case PNPPermissionLevelObservers:
        return u"private-color.png"_s;
    case PNPPermissionLevelOrg:
        return u"org-color.png"_s;
    default:
        return u"public-color.png"_s;
    }
}

QList<PNPPermissionChoice> visibilityChoices(const PNPMember *member, const PNPBoard *board)
{
    return visibilityChoices(member->permittedBoardVisibilitiesForBoard(board));
}

QList<PNPPermissionChoice> visibilityChoices(const QList<PNPPermissionLevel> &visibilities)
{
    return PNPCollections::mapUsingBlock(visibilities, [](quint32 v) {
        return PNPPermissionChoice { PNPBoard::humanReadableLongStringForVisibility(v),
            PNPBoard::humanReadableDescriptionForVisibility(v), visibilityImageName(v), v };
    });
}

QList<PNPPermissionChoice> commentingChoices(const PNPBoard *board)
{
    // The board's current commenting level decides whether observers is offered.
    return audienceChoices(board, board->commentingPermissionLevel(),
        { u"No one will be allowed to comment."_s, u"Only members of the board will be able to comment."_s,
            u"Board members and observers will be able to comment."_s,
            u"Any members of %1 or the board will be able to comment."_s,
            u"Anyone with a Pinora account will be able to comment."_s });
}

QList<PNPPermissionChoice> votingChoices(const PNPBoard *board)
{
    return audienceChoices(board, board->votingPermissionLevel(),
        { u"No one will be allowed to vote."_s, u"Only members of the board will be able to vote."_s,
            u"Board members and observers will be able to vote."_s,
            u"Any members of %1 or the board will be able to vote."_s,
            u"Anyone with a Pinora account will be able to vote."_s });
}

QList<PNPPermissionChoice> addingMembersChoices(const PNPBoard *board)
{
    // Admins and members are also filtered against the board's visibility.
    return notWiderThanBoard(board,
        { choice(PNPPermissionLevelAdmins, u"Only board admins can add new members."_s),
            choice(PNPPermissionLevelMembers, u"Any board member can add new members."_s) });
}

} // namespace PNPBoardSettingsChoices
