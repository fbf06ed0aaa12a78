/*
 * Decides what a member may read and change on a board. It maps the member to a level on the 1–5
 * scale, where lower is more privileged, and compares that level with the board's visibility or
 * with a preference's level. levelOnBoard is the core: super-admin standing and board membership
 * count first, then organization membership, then the public. canRead, readableBoard and the
 * require* checks all compare its result, and the require* checks throw ApiError on refusal.
 * Organization premium features, stored as JSON text, decide super admins and the observer role.
 * Each check queries the database afresh.
 */
#include "Permissions.h"

#include "ApiError.h"
#include "Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

int Permissions::levelOfPreference(const QString &preference)
{
    static const QStringList levels
        = { u"disabled"_s, u"admins"_s, u"members"_s, u"observers"_s, u"org"_s, u"public"_s };
    const qsizetype index = levels.indexOf(preference);
    // Unknown text maps to 0, the same as "disabled", so the require* checks refuse everyone for
    // it.
    return index < 0 ? 0 : int(index);
}

int Permissions::visibilityLevel(const QString &permissionLevel)
{
    if (permissionLevel == u"public"_s)
        return 5;
    if (permissionLevel == u"org"_s)
        return 4;
    // Anything other than "public" or "org", including empty text, counts as private (3).
    return 3;
}

bool Permissions::isOrganizationAdmin(const QString &memberId, const QString &organizationId) const
{
    // An empty organization id answers false without querying.
    return !organizationId.isEmpty()
        && m_database.exists(
            u"SELECT 1 FROM organization_memberships WHERE id_organization = ? AND id_member = ? "
            "AND member_type = 'admin' AND deactivated = 0"_s,
            { organizationId, memberId });
}

bool Permissions::isOrganizationMember(const QString &memberId, const QString &organizationId) const
{
    return !organizationId.isEmpty()
        && m_database.exists(
            u"SELECT 1 FROM organization_memberships WHERE id_organization = ? AND id_member = ? "
            "AND deactivated = 0"_s,
            { organizationId, memberId });
}

bool Permissions::organizationHasSuperAdmins(const QString &organizationId) const
{
    const QVariant features
        = m_database.scalar(u"SELECT premium_features FROM organizations WHERE id = ?"_s, { organizationId });
    // Any premium feature at all turns super admins on, not one particular feature. Text that does
    // not parse as an array counts as none.
    return !QJsonDocument::fromJson(features.toString().toUtf8()).array().isEmpty();
}

bool Permissions::isObserverRoleEnabled(const BoardRecord &board) const
{
    if (board.idOrganization.isEmpty())
        return false;
    const QVariant features = m_database.scalar(
        u"SELECT premium_features FROM organizations WHERE id = ?"_s, { board.idOrganization });
    return QJsonDocument::fromJson(features.toString().toUtf8()).array().contains(u"observers"_s);
}

bool Permissions::isSuperAdmin(const QString &memberId, const BoardRecord &board) const
{
    return !board.idOrganization.isEmpty() && organizationHasSuperAdmins(board.idOrganization)
        && isOrganizationAdmin(memberId, board.idOrganization);
}

int Permissions::levelOnBoard(const QString &memberId, const BoardRecord &board) const
{
    // Super-admin standing is checked before board membership, so such an org admin gets 1 even if
    // the board lists them as an observer.
    if (isSuperAdmin(memberId, board))
        return 1;
    QSqlQuery membership = m_database.exec(
        u"SELECT member_type FROM board_memberships WHERE id_board = ? AND id_member = ? AND deactivated = 0"_s,
        { board.id, memberId });
    if (membership.next()) {
        const QString type = membership.value(0).toString();
        if (type == u"admin"_s)
            return 1;
        if (type == u"observer"_s)
            return 3;
        // Any other member type, e.g. "normal", is a plain member (2).
        return 2;
    }
    // For a personal board the organization id is empty, so a non-member of the board falls
    // through to 5.
    if (isOrganizationMember(memberId, board.idOrganization))
        return 4;
    return 5;
}

bool Permissions::hasOtherAdmin(const QString &boardId, const QString &memberId) const
{
    return m_database.exists(u"SELECT 1 FROM board_memberships WHERE id_board = ? AND member_type = 'admin' "
                             "AND deactivated = 0 AND id_member <> ?"_s,
        { boardId, memberId });
}

QList<int> Permissions::permittedVisibilities(const QString &memberId, const QString &organizationId) const
{
    if (organizationId.isEmpty())
        return { 3, 5 };
    QSqlQuery query = m_database.exec(
        u"SELECT restrict_private, restrict_org, restrict_public FROM organizations WHERE id = ?"_s,
        { organizationId });
    // An unknown organization permits nothing.
    if (!query.next())
        return {};
    const int standing = isOrganizationAdmin(memberId, organizationId) ? 1
        : isOrganizationMember(memberId, organizationId)               ? 2
                                                                       : 3;
    // Each restriction names the weakest standing allowed. "org" admits members (2) and admins
    // (1), "admin" admits only admins, and any other value maps to 0, which no standing reaches.
    // Outsiders (3) are never permitted. E.g. restrict_private "org", restrict_org "admin" and
    // restrict_public "none" give a member [3] and an admin [3, 4].
    const auto restrictionLevel = [](const QString &restriction) {
        return restriction == u"org"_s ? 2 : restriction == u"admin"_s ? 1 : 0;
    };
    QList<int> permitted;
    for (int i = 0; i < 3; ++i) {
        // Columns 0, 1 and 2 map to visibilities 3, 4 and 5.
        if (restrictionLevel(query.value(i).toString()) >= standing)
            permitted.append(3 + i);
    }
    return permitted;
}

bool Permissions::canRead(const QString &memberId, const BoardRecord &board) const
{
    // A lower level is more privileged. An organization member (4) may read an org board (4) but
    // not a private one (3), and anyone (5) may read only public boards.
    return levelOnBoard(memberId, board) <= visibilityLevel(board.permissionLevel);
}

BoardRecord Permissions::readableBoard(const QString &memberId, const QString &boardId) const
{
    const auto board = BoardRecord::load(m_database, boardId);
    if (!board)
        throw ApiError::notFound(u"board"_s);
    if (!canRead(memberId, *board))
        throw ApiError::unauthorizedPermission();
    return *board;
}

void Permissions::requireEdit(const QString &memberId, const BoardRecord &board) const
{
    // Only admins (1) and members (2) may edit; observers and everyone else are refused.
    if (levelOnBoard(memberId, board) >= 3)
        throw ApiError::notPermitted(u"editing this board"_s);
}

void Permissions::requireAdmin(const QString &memberId, const BoardRecord &board) const
{
    if (levelOnBoard(memberId, board) != 1)
        throw ApiError::notPermitted(u"board admins only"_s);
}

void Permissions::requireComment(const QString &memberId, const BoardRecord &board) const
{
    const int allowed = levelOfPreference(board.prefComments);
    // The preference's level is the least privileged level allowed. "members" (2) lets admins and
    // members through and refuses an observer (3); "disabled" (0) refuses even admins.
    if (allowed == 0 || allowed < levelOnBoard(memberId, board))
        throw ApiError::notPermitted(u"commenting on this board"_s);
}

void Permissions::requireVote(const QString &memberId, const BoardRecord &board) const
{
    const int allowed = levelOfPreference(board.prefVoting);
    if (allowed == 0 || allowed < levelOnBoard(memberId, board))
        throw ApiError::notPermitted(u"voting on this board"_s);
}

void Permissions::requireInvite(const QString &memberId, const BoardRecord &board) const
{
    const int allowed = levelOfPreference(board.prefInvitations);
    if (allowed == 0 || allowed < levelOnBoard(memberId, board))
        throw ApiError::notPermitted(u"adding members to this board"_s);
}
