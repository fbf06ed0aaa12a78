// The service context's address builders: API paths (relative to the API base, sent through the HTTP
// layer) and the absolute web addresses of the site used by the sign-in flows. Identifiers are written as
// single path segments.
#include "PNPinloom.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabel.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPURLEncoding.h"

namespace {
// Every identifier placed in a path goes through this one encoder, so all path parts here share
// the same encoding.
QString segment(const QString &identifier)
{
    return PNPURLEncoding::pathSegment(identifier);
}

// A null object is written as an empty identifier instead of being dereferenced, so a missing
// card, board or member still yields an address.
QString id(const PNPManagedObject *object)
{
    return segment(object ? object->uniqueIdentifier() : QString());
}

// These card fields are shared by the full board and by a board's archived cards, so both fill the
// same card attributes; urlForCard keeps its own shorter list.
const QString cardFields = QStringLiteral("badges,closed,desc,due,idBoard,idList,idMembers,idShort,"
                                          "idAttachmentCover,labels,name,pos,shortLink,subscribed,url");

// The "before" of a next page of activity: the oldest known date as text, which must be known.
QString beforeDate(const QDateTime &oldest)
{
    // A missing bound is the caller's error, and it is reported by exception rather than by an
    // address that lacks it.
    if (!oldest.isValid())
        throw PNPInternalInconsistencyException(
            QStringLiteral("A next page needs the oldest date of the loaded range"));
    // The date is moved to UTC before formatting, so the fixed " +0000" suffix holds for every
    // input. The whole text, including its spaces and plus sign, is then URL-encoded as one query
    // value.
    return PNPURLEncoding::urlEncode(
        oldest.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000"));
}
} // namespace

// One filter serves board activity counts, board and card history, and the actions embedded with a
// card, so a change here changes all of them. Entries such as updateCard:idList select a single
// kind of update.
QString PNPinloom::activityFilter()
{
    return QStringLiteral(
        "addAttachmentToCard,addChecklistToCard,addMemberToCard,commentCard,convertToCardFromCheckItem,"
        "createCard,"
        "deleteAttachmentFromCard,moveCardFromBoard,moveCardToBoard,removeChecklistFromCard,"
        "removeMemberFromCard,"
        "updateCard:idList,updateCard:closed,updateCheckItemStateOnCard,addMemberToBoard,"
        "addToOrganizationBoard,"
        "copyBoard,createBoard,createList,removeAdminFromBoard,removeFromOrganizationBoard,updateBoard,"
        "copyCommentCard,copyCard,emailCard");
}

// In the code here only notificationsUrlForMember uses this filter. Like activityFilter, it goes
// into the query without further encoding.
QString PNPinloom::notificationFilter()
{
    return QStringLiteral(
        "addedToBoard,addedToCard,addedMemberToCard,changeCard,closeBoard,commentCard,createdCard,"
        "removedFromBoard,"
        "removedFromCard,removedMemberFromCard,addedToOrganization,removedFromOrganization,mentionedOnCard,"
        "updateCheckItemStateOnCard,cardDueSoon");
}

QString PNPinloom::urlForAuthorizedMember() const
{
    return QStringLiteral("/members/me");
}

QString PNPinloom::urlForDevice() const
{
    // The stored device token is encoded as one segment; registerForPush builds this address only
    // while the token is non-empty.
    return QStringLiteral("/devices/%1").arg(segment(m_deviceToken));
}

QString PNPinloom::urlForCurrentToken() const
{
    // Named by the request's own header, so that the token never appears in an address or a log.
    return QStringLiteral("/tokens/current");
}

QString PNPinloom::urlForMemberWithOrgs(const PNPMember *member) const
{
    // A single request brings back the member and all its organizations, each with its admin
    // memberships.
    return QStringLiteral("/members/%1?fields=fullName,initials,username,avatarHash&organizations=all"
                          "&organization_fields=name,displayName,prefs,logoHash,memberships"
                          "&organization_memberships=admins")
        .arg(id(member));
}

QString PNPinloom::urlForOrganizationWithMembers(const PNPOrganization *organization) const
{
    return QStringLiteral(
        "/organizations/"
        "%1?fields=displayName&members=all&member_fields=fullName,avatarHash,initials,username")
        .arg(id(organization));
}

QString PNPinloom::boardsUrlForMember(const PNPMember *member, const QString &filter) const
{
    // The caller's filter is encoded. The counts of filtered actions since the member last viewed
    // each board are capped at boardActionsCountLimit.
    return QStringLiteral(
        "/members/%1/boards?fields=name,closed,idOrganization,url,prefs&filter=%2&actions=%3"
        "&actions_format=count&actions_limit=%4&actions_since=lastView")
        .arg(id(member), PNPURLEncoding::urlEncode(filter), activityFilter(),
            QString::number(boardActionsCountLimit));
}

QString PNPinloom::useInitialsUrlForMember(const PNPMember *member) const
{
    // This is the same address as the member itself; useInitialsForAvatarForMember sends its
    // change there as form fields with PUT.
    return QStringLiteral("/members/%1").arg(id(member));
}

QString PNPinloom::avatarUrlForMember(const PNPMember *member) const
{
    return QStringLiteral("/member/%1/avatar").arg(id(member));
}

QString PNPinloom::urlForNotification(const PNPAction *notification) const
{
    return QStringLiteral("/notifications/%1").arg(id(notification));
}

QString PNPinloom::notificationsUrlForMember(const PNPMember *member, int count, bool more) const
{
    // The first page is this address alone, with count as the page size.
    const QString first = QStringLiteral("/members/%1/notifications?filter=%2&limit=%3")
                              .arg(id(member), notificationFilter(), QString::number(count));
    if (!more)
        return first;
    // A next page is anchored on the member's oldest loaded notification date; member is
    // dereferenced only on this path, so it must be non-null when more is true.
    const QDateTime oldest = member->dateOldestNotification();
    if (!oldest.isValid())
        throw PNPInternalInconsistencyException(
            QStringLiteral("A next page needs the oldest date of the loaded range"));
    // The action dated the oldest notification date; when none is stored the value stays empty, which
    // names no notification and gives an empty page.
    const PNPAction *action
        = PNPAction::findFirstByAttribute(QStringLiteral("date"), oldest, member->managedObjectContext());
    // The identifier sits in a query value, hence urlEncode rather than the path-segment encoder.
    // When several actions share the date, the first one found becomes the anchor.
    return first + QStringLiteral("&before=")
        + (action ? PNPURLEncoding::urlEncode(action->identifier()) : QString());
}

QString PNPinloom::urlForMarkAllNotificationsAsRead() const
{
    return QStringLiteral("/notifications/all/read");
}

QString PNPinloom::urlForSearchMembersForBoard(const PNPBoard *board, const QString &query) const
{
    // Both values sit in the query, so they use query encoding; a null board sends an empty
    // idBoard.
    return QStringLiteral("/search/members?query=%1&idBoard=%2&limit=%3")
        .arg(PNPURLEncoding::urlEncode(query),
            PNPURLEncoding::urlEncode(board ? board->identifier() : QString()),
            QString::number(memberSearchLimit));
}

QString PNPinloom::urlForBoard(const PNPBoard *board) const
{
    // The full board comes in one answer: open lists, visible cards with cardFields and
    // attachments, all members with their member type, and the organization with its admin
    // memberships.
    return QStringLiteral(
        "/boards/%1?lists=open&cards=visible&card_fields=%2&members=all"
        "&fields=name,desc,closed,url,prefs,labelNames,memberships,idOrganization"
        "&member_fields=fullName,initials,username,avatarHash,memberType&card_attachments=true"
        "&organization=true&organization_fields=prefs,displayName,name,logoHash,premiumFeatures,memberships"
        "&organization_memberships=admin")
        .arg(id(board), cardFields);
}

QString PNPinloom::urlForBoardWithJustMembersAndMemberships(const PNPBoard *board) const
{
    // This light form of the board carries only memberships and members;
    // getBoardWithJustMembersAndMemberships uses it, including for the reload after an invitation.
    return QStringLiteral(
        "/boards/"
        "%1?fields=memberships&members=all&member_fields=fullName,initials,username,avatarHash,memberType")
        .arg(id(board));
}

QString PNPinloom::actionsUrlForBoard(const PNPBoard *board, int count, bool more) const
{
    const QString first = QStringLiteral("/boards/%1/actions?filter=%2&limit=%3")
                              .arg(id(board), activityFilter(), QString::number(count));
    // A next page asks for actions before the board's oldest loaded action date. beforeDate throws
    // when that date is unset, and board must be non-null in this case.
    return more ? first + QStringLiteral("&before=") + beforeDate(board->dateOldestAction()) : first;
}

QString PNPinloom::archivedCardsUrlForBoard(const PNPBoard *board) const
{
    // These are the closed cards of the board, with the same card fields as urlForBoard.
    return QStringLiteral("/boards/%1/cards?filter=closed&fields=&fields=%2").arg(id(board), cardFields);
}

QString PNPinloom::archivedListsUrlForBoard(const PNPBoard *board) const
{
    // Only closed lists are returned, with just the fields needed to place each list on its board.
    return QStringLiteral("/boards/%1/lists?filter=closed&fields=name,closed,idBoard,pos").arg(id(board));
}

QString PNPinloom::urlForCard(const PNPCard *card) const
{
    // This is its own field list, without idAttachmentCover and shortLink, plus all checklists.
    return QStringLiteral(
        "/cards/%1?checklists=all&fields=badges,closed,desc,due,idBoard,idList,idMembers,idShort,labels,"
        "name,pos,subscribed,url")
        .arg(id(card));
}

QString PNPinloom::urlForCardByNumber(const QString &number, const QString &boardId) const
{
    // Board and number arrive as raw strings rather than objects, so each is encoded here. The
    // card comes with its checklists and up to actionsEmbeddedWithCard filtered actions.
    return QStringLiteral("/boards/%1/cards/%2?checklists=all&actions=%3&actions_limit=%4")
        .arg(segment(boardId), segment(number), activityFilter(), QString::number(actionsEmbeddedWithCard));
}

QString PNPinloom::urlForCardByShortlink(const QString &shortLink) const
{
    // The extras match urlForCardByNumber, for a card named only by its short link.
    return QStringLiteral("/cards/%1?checklists=all&actions=%2&actions_limit=%3")
        .arg(segment(shortLink), activityFilter(), QString::number(actionsEmbeddedWithCard));
}

QString PNPinloom::actionsUrlForCard(const PNPCard *card, int count, bool more) const
{
    const QString first = QStringLiteral("/cards/%1/actions?filter=%2&limit=%3")
                              .arg(id(card), activityFilter(), QString::number(count));
    // The paging rule is the same as in actionsUrlForBoard, anchored on the card's oldest loaded
    // action; card must be non-null when more is true.
    return more ? first + QStringLiteral("&before=") + beforeDate(card->dateOldestAction()) : first;
}

QString PNPinloom::convertToCardUrlForChecklistItem(const PNPChecklistItem *item) const
{
    // item must be non-null. The card is reached through its checklist, and a missing checklist
    // leaves both the card and checklist segments empty.
    const PNPChecklist *checklist = item->checklist();
    return QStringLiteral("/cards/%1/checklist/%2/checkItem/%3/convertToCard")
        .arg(id(checklist ? checklist->card() : nullptr), id(checklist), id(item));
}

QString PNPinloom::checkItemUrlForItem(const PNPChecklistItem *item, const PNPChecklist *checklist) const
{
    // The checklist is passed separately from the item, so the address follows that checklist and
    // its card, not item->checklist().
    return QStringLiteral("/cards/%1/checklist/%2/checkItem/%3")
        .arg(id(checklist ? checklist->card() : nullptr), id(checklist), id(item));
}

QString PNPinloom::attachmentsUrlForCard(const PNPCard *card) const
{
    return QStringLiteral("/cards/%1/attachments").arg(id(card));
}

QString PNPinloom::membersUrlForCard(const PNPCard *card) const
{
    return QStringLiteral("/cards/%1/members").arg(id(card));
}

QString PNPinloom::urlForMember(const PNPMember *member, const PNPCard *card) const
{
    return QStringLiteral("/cards/%1/members/%2").arg(id(card), id(member));
}

QString PNPinloom::membersVotedUrlForCard(const PNPCard *card) const
{
    return QStringLiteral("/cards/%1/membersVoted").arg(id(card));
}

QString PNPinloom::urlForMemberVote(const PNPMember *member, const PNPCard *card) const
{
    return QStringLiteral("/cards/%1/membersVoted/%2").arg(id(card), id(member));
}

QString PNPinloom::labelsUrlForCard(const PNPCard *card) const
{
    return QStringLiteral("/cards/%1/labels").arg(id(card));
}

QString PNPinloom::urlForLabel(const PNPLabel &label, const PNPCard *card) const
{
    // Labels on a card are addressed by their color text, not by an identifier.
    return QStringLiteral("/cards/%1/labels/%2").arg(id(card), segment(label.colorString()));
}

QString PNPinloom::membersUrlForBoard(const PNPBoard *board) const
{
    return QStringLiteral("/boards/%1/members").arg(id(board));
}

QString PNPinloom::membersUrlForBoard(const PNPBoard *board, const PNPMember *member) const
{
    // The member operations use this path both for PUT (add a member or change its type) and for
    // DELETE (remove it).
    return QStringLiteral("/boards/%1/members/%2").arg(id(board), id(member));
}

QString PNPinloom::urlForLogin() const
{
    // This is the one API address made absolute with the API base; the other API paths here stay
    // relative and the HTTP layer completes them.
    return m_APIBaseUrl + QStringLiteral("/login");
}

// ---- Web addresses ----

QString PNPinloom::openIdReturnURL()
{
    // This static path is shared by fullOpenIdReturnURL and, through it, by returnUrl and the
    // sign-up address.
    return QStringLiteral("/iosLoginComplete");
}

QString PNPinloom::fullOpenIdReturnURL() const
{
    return siteBaseUrl() + openIdReturnURL();
}

QString PNPinloom::returnUrl() const
{
    // The relative authorize path carries the API version and key, the full return address, read,
    // write and account scope, no expiry, and a request to return the token in the address
    // fragment.
    return QStringLiteral("/%1/authorize?key=%2&return_url=%3&scope=read,write,account&expires=never"
                          "&response_type=token&return_method=fragment&name=%4")
        .arg(QString::number(PNPSiteTable::apiVersion), m_APIKey, fullOpenIdReturnURL(),
            QStringLiteral("Pinora+for+iOS"));
}

QString PNPinloom::urlForSignUp(bool tablet) const
{
    // returnUrl is encoded as a single value because it carries its own query. tablet picks both
    // the source name and which welcome-board flag is set to 1.
    return QStringLiteral("%1/signup?mobileApp=1&source=%2&returnUrl=%3&%4=1")
        .arg(siteBaseUrl(), tablet ? QStringLiteral("ipad") : QStringLiteral("iphone"),
            PNPURLEncoding::urlEncode(returnUrl()),
            tablet ? QStringLiteral("useIPadWelcomeBoard") : QStringLiteral("useIPhoneWelcomeBoard"));
}

QString PNPinloom::urlBaseForLogIn() const
{
    return siteBaseUrl() + QStringLiteral("/login");
}

QString PNPinloom::urlForForgotPassword() const
{
    return siteBaseUrl() + QStringLiteral("/forgot?mobileApp=1");
}

QString PNPinloom::urlForTermsOfService() const
{
    return siteBaseUrl() + QStringLiteral("/legal?mobileApp=1");
}

QString PNPinloom::urlForAuthenticateOpenid() const
{
    return siteBaseUrl() + QStringLiteral("/authenticate_openid");
}

QString PNPinloom::openIdIdentifier()
{
    return QStringLiteral("https://www.google.com/accounts/o8/id");
}

QString PNPinloom::urlForApprove() const
{
    // The approval address uses the same API version number as the authorize path in returnUrl.
    return QStringLiteral("%1/%2/token/approve")
        .arg(siteBaseUrl(), QString::number(PNPSiteTable::apiVersion));
}
