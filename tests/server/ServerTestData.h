/*
 * Holds the query strings the tests send word for word, plus look-ups of demo objects by name. The
 * path builders insert an id or a filter into a fixed query. boardId and memberId make a live GET
 * through a ServerTestClient, so they need a logged-in client. Both give an empty string when
 * nothing matches.
 */
#pragma once

#include "ServerTestClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The addresses the app builds, and look-ups in the demo data, shared by the service's tests.
namespace ServerTestData {

// A comma-joined list of action types, used as the value of actions= and filter= parameters. It is
// inserted without percent-encoding, so entries such as "updateCard:idList" go through with their
// colon.
inline const QString activityFilter = QStringLiteral(
    "addAttachmentToCard,addChecklistToCard,addMemberToCard,commentCard,convertToCardFromCheckItem,"
    "createCard,"
    "deleteAttachmentFromCard,moveCardFromBoard,moveCardToBoard,removeChecklistFromCard,removeMemberFromCard,"
    "updateCard:idList,updateCard:closed,updateCheckItemStateOnCard,addMemberToBoard,addToOrganizationBoard,"
    "copyBoard,"
    "createBoard,createList,removeAdminFromBoard,removeFromOrganizationBoard,updateBoard,copyCommentCard,"
    "copyCard,"
    "emailCard");
// Notification types, joined and used the same way as a filter= value.
inline const QString notificationFilter = QStringLiteral(
    "addedToBoard,addedToCard,addedMemberToCard,changeCard,closeBoard,commentCard,createdCard,"
    "removedFromBoard,"
    "removedFromCard,removedMemberFromCard,addedToOrganization,removedFromOrganization,mentionedOnCard,"
    "updateCheckItemStateOnCard,cardDueSoon");

// GET of the whole board as the board screen asks for it.
inline QString boardPath(const QString &boardId)
{
    // Only %1 appears, so the board id is the single substitution. The rest of the query is fixed,
    // listing the fields the board screen reads.
    return QStringLiteral(
        "/boards/%1?lists=open&cards=visible&card_fields=badges,closed,desc,due,idBoard,idList,"
        "idMembers,idShort,idAttachmentCover,labels,name,pos,shortLink,subscribed,url&members=all&"
        "fields=name,desc,closed,url,prefs,labelNames,memberships,idOrganization&member_fields="
        "fullName,initials,username,avatarHash,memberType&card_attachments=true&organization=true&"
        "organization_fields=prefs,displayName,name,logoHash,premiumFeatures,memberships&"
        "organization_memberships=admin")
        .arg(boardId);
}

inline QString membersOnlyPath(const QString &boardId)
{
    return QStringLiteral(
        "/boards/%1?fields=memberships&members=all&member_fields=fullName,initials,username,"
        "avatarHash,memberType")
        .arg(boardId);
}

inline QString memberBoardsPath(const QString &filter)
{
    // Both arguments are filled in one pass: %1 takes the filter, for example "open,pinned", and
    // %2 takes activityFilter. actions_format=count together with actions_since=lastView asks for
    // a per-board count of actions since the member last viewed the board.
    return QStringLiteral(
        "/members/me/boards?fields=name,closed,idOrganization,url,prefs&filter=%1&actions=%2&"
        "actions_format=count&actions_limit=101&actions_since=lastView")
        .arg(filter, activityFilter);
}

inline QJsonObject named(const QJsonArray &objects, const QString &name)
{
    // Returns the first entry whose "name" matches, in array order. If none matches, it returns an
    // empty object, and .value("id") on that object gives an empty string.
    for (const QJsonValue &value : objects) {
        if (value.toObject().value(QStringLiteral("name")).toString() == name)
            return value.toObject();
    }
    return {};
}

inline QString boardId(const ServerTestClient &client, const QString &name)
{
    // filter=all includes closed boards in the search.
    return named(client.get(QStringLiteral("/members/me/boards?filter=all")).array(), name)
        .value(QStringLiteral("id"))
        .toString();
}

inline QString memberId(const ServerTestClient &client)
{
    return client.get(QStringLiteral("/members/me")).object().value(QStringLiteral("id")).toString();
}

} // namespace ServerTestData
