#pragma once

#include "BoardRecord.h"

#include <QString>

class Database;

// The service's own enforcement of who may see and change what. Levels follow the
// permission scale: 1 admins, 2 members, 3 observers, 4 organization, 5 public.
class Permissions {
public:
    explicit Permissions(Database &database)
        : m_database(database)
    {
    }

    static int levelOfPreference(const QString &preference); // "disabled" 0 … "public" 5
    static int visibilityLevel(const QString &permissionLevel); // private 3, org 4, public 5

    int levelOnBoard(const QString &memberId, const BoardRecord &board) const;
    bool isOrganizationAdmin(const QString &memberId, const QString &organizationId) const;
    bool isOrganizationMember(const QString &memberId, const QString &organizationId) const;
    bool organizationHasSuperAdmins(const QString &organizationId) const;
    bool isObserverRoleEnabled(const BoardRecord &board) const;
    // Org admins of a premium organization are admins of its boards whatever their membership says.
    bool isSuperAdmin(const QString &memberId, const BoardRecord &board) const;
    bool hasOtherAdmin(const QString &boardId, const QString &memberId) const;
    // Visibilities (3, 4, 5) the member may give a board of the organization (none: personal).
    QList<int> permittedVisibilities(const QString &memberId, const QString &organizationId) const;

    bool canRead(const QString &memberId, const BoardRecord &board) const;

    // Loads a board the member may read; throws 404 / 401 "unauthorized permission requested".
    BoardRecord readableBoard(const QString &memberId, const QString &boardId) const;
    // Each throws ApiError when the member may not do it on the (readable) board.
    void requireEdit(const QString &memberId, const BoardRecord &board) const;
    void requireAdmin(const QString &memberId, const BoardRecord &board) const;
    void requireComment(const QString &memberId, const BoardRecord &board) const;
    void requireVote(const QString &memberId, const BoardRecord &board) const;
    void requireInvite(const QString &memberId, const BoardRecord &board) const;

private:
    Database &m_database;
};
