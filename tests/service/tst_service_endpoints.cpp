/*
 * Checks the paths and full addresses the PNPinloom client builds for each kind of request, and
 * how its HTTP client turns a resource path into the encoded address it would send. It also checks
 * the standalone URL encoder, the multipart upload body, object keys, the typed completion
 * wrappers and which custom site addresses are accepted. initTestCase builds one client and one
 * store in a temporary directory. It fills the store with a board, a card, a member, an
 * organization, two checklists, an item and a notification, and the expected strings are built
 * from their identifiers and dates. The data functions call the builders directly, so their rows
 * depend on initTestCase having run first; the test functions only compare each stored pair.
 */
#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPHttpClient.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabel.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPMultipartBody.h"
#include "PNPOrganization.h"
#include "PNPPersistentStore.h"
#include "PNPSiteTable.h"
#include "PNPURLEncoding.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// Every address the client builds, the encodings they go through, and the typed completion wrappers; the
// application runs against the default custom site (nothing is sent).
class TestServiceEndpoints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void addressBuilders_data();
    void addressBuilders();
    void wireAddresses_data();
    void wireAddresses();
    void urlEncode_data();
    void urlEncode();
    void nextPagesNeedTheOldestDate();
    void notificationPageWithoutStoredActionNamesNone();
    void multipartBodyKeepsHeadersClean();
    void keysNameObjectsByIdentity();
    void typedWrappersPassNoneForEmptyOrOtherResults();
    void customSiteInClearOnlyOnThisMachine_data();
    void customSiteInClearOnlyOnThisMachine();

private:
    // Holds the settings file and the store file; it lives as long as the test object, so both
    // files outlive cleanupTestCase.
    QTemporaryDir m_dir;
    std::unique_ptr<PNPUserDefaults> m_defaults;
    std::unique_ptr<PNPPersistentStore> m_store;
    // Owns the client; m_pinloom is a plain alias to it that every test uses.
    std::unique_ptr<PNPinloom> m_context;
    PNPinloom *m_pinloom = nullptr;
    // These point into the default store and are made in initTestCase; nothing here deletes them.
    PNPBoard *m_board = nullptr;
    PNPCard *m_card = nullptr;
    PNPMember *m_member = nullptr;
    PNPOrganization *m_organization = nullptr;
    PNPChecklist *m_checklist = nullptr;
    // A second checklist on the same card, so checkItemUrlForItem can be shown to put the
    // checklist it is given into the path rather than the item's own checklist.
    PNPChecklist *m_otherChecklist = nullptr;
    PNPChecklistItem *m_item = nullptr;
    PNPAction *m_notification = nullptr;
};

namespace {
// Fixed identifiers that the objects get in initTestCase, so each expected address can be written
// out with arg().
const QString boardId = QStringLiteral("5f0c0ffee0000000000000b1");
const QString cardId = QStringLiteral("5f0c0ffee0000000000000c1");
const QString memberId = QStringLiteral("5f0c0ffee0000000000000a1");
const QString organizationId = QStringLiteral("5f0c0ffee0000000000000d1");
const QString checklistId = QStringLiteral("5f0c0ffee0000000000000e1");
const QString otherChecklistId = QStringLiteral("5f0c0ffee0000000000000e2");
const QString itemId = QStringLiteral("5f0c0ffee0000000000000f1");
const QString notificationId = QStringLiteral("5f0c0ffee000000000000a01");
// The card field list expected in board and archived-card queries; urlForCard is expected to use a
// different list, written inline in its row.
const QString cardFields = QStringLiteral("badges,closed,desc,due,idBoard,idList,idMembers,idShort,"
                                          "idAttachmentCover,labels,name,pos,shortLink,subscribed,url");
// Read from the client so the expected strings follow whatever filter it uses instead of repeating
// it.
const QString activity = PNPinloom::activityFilter();
} // namespace

void TestServiceEndpoints::initTestCase()
{
    // Settings go to a file in the temporary directory, so the test never reads or writes the
    // user's own settings.
    m_defaults = std::make_unique<PNPUserDefaults>(m_dir.filePath(QStringLiteral("settings.ini")));
    // The fresh UUID suffix gives each run its own application name.
    m_context = std::make_unique<PNPinloom>(2, m_defaults.get(),
        QStringLiteral("com.pinora.pinloom.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_pinloom = m_context.get();
    // Needed before httpClient() is used in wireAddresses.
    m_pinloom->configureHttpClient();
    // Store file lives beside the settings file in the temporary directory.
    m_store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), m_dir.filePath(PNPModelRegistry::storeFileName()));
    QVERIFY(m_store->open());
    // Set before the insertNew calls below, which are given no context and so add to this store.
    PNPPersistentStore::setDefaultStore(m_store.get());

    m_board = PNPBoard::insertNew();
    m_board->setIdentifier(boardId);
    // With more set, actionsUrlForBoard is expected to put this date after before=, written as
    // 2013-06-01 14:30:05 +0000 and percent-encoded.
    m_board->setDateOldestAction(QDateTime(QDate(2013, 6, 1), QTime(14, 30, 5), Qt::UTC));
    m_card = PNPCard::insertNew();
    m_card->setIdentifier(cardId);
    m_card->setDateOldestAction(QDateTime(QDate(2013, 6, 2), QTime(8, 0), Qt::UTC));
    m_member = PNPMember::insertNew();
    m_member->setIdentifier(memberId);
    // Only the oldest notification date is used by the rows below; the notification takes that
    // date.
    m_member->setDateNewestNotification(QDateTime(QDate(2013, 7, 2), QTime(9, 0), Qt::UTC));
    m_member->setDateOldestNotification(QDateTime(QDate(2013, 7, 1), QTime(9, 0), Qt::UTC));
    m_organization = PNPOrganization::insertNew();
    m_organization->setIdentifier(organizationId);
    m_checklist = PNPChecklist::insertNew();
    m_checklist->setIdentifier(checklistId);
    m_checklist->setCard(m_card);
    m_otherChecklist = PNPChecklist::insertNew();
    m_otherChecklist->setIdentifier(otherChecklistId);
    m_otherChecklist->setCard(m_card);
    m_item = PNPChecklistItem::insertNew();
    m_item->setIdentifier(itemId);
    m_item->setChecklist(m_checklist);
    m_notification = PNPAction::insertNew();
    m_notification->setIdentifier(notificationId);
    // The "more" notifications row expects this notification's identifier after before=.
    // notificationPageWithoutStoredActionNamesNone expects nothing there when no action has the
    // member's oldest date, so the lookup goes by this date.
    m_notification->setDate(m_member->dateOldestNotification());
    // One save persists every object inserted above; if it fails, the whole test case stops.
    QVERIFY(m_board->managedObjectContext()->save());
}

void TestServiceEndpoints::cleanupTestCase()
{
    // The client goes first; the default store pointer is cleared before the store is destroyed,
    // so no default points at a freed store.
    m_context.reset();
    PNPPersistentStore::setDefaultStore(nullptr);
    m_store.reset();
}

void TestServiceEndpoints::addressBuilders_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    // Each row stores the string built now, next to the string expected, under the builder's name,
    // so a mismatch shows which builder it was.
    const auto row = [](const char *name, const QString &built, const QString &expected) {
        QTest::newRow(name) << built << expected;
    };
    PNPinloom *p = m_pinloom;
    // urlForDevice's expected path is built from this token.
    p->setDeviceToken(QStringLiteral("0aff"));
    // Full-site addresses such as login and sign-up are compared against this base, so the rows
    // hold whatever site the client is configured for.
    const QString site = p->siteBaseUrl();

    // These paths carry no host; the HTTP client adds its API base when sending, as wireAddresses
    // checks.
    row("urlForAuthorizedMember", p->urlForAuthorizedMember(), QStringLiteral("/members/me"));
    row("urlForDevice", p->urlForDevice(), QStringLiteral("/devices/0aff"));
    row("urlForMemberWithOrgs", p->urlForMemberWithOrgs(m_member),
        QStringLiteral(
            "/members/%1?fields=fullName,initials,username,avatarHash&organizations=all&organization_fields="
            "name,displayName,prefs,logoHash,memberships&organization_memberships=admins")
            .arg(memberId));
    row("urlForOrganizationWithMembers", p->urlForOrganizationWithMembers(m_organization),
        QStringLiteral(
            "/organizations/"
            "%1?fields=displayName&members=all&member_fields=fullName,avatarHash,initials,username")
            .arg(organizationId));
    row("boardsUrlForMember", p->boardsUrlForMember(m_member, QStringLiteral("closed")),
        QStringLiteral(
            "/members/%1/boards?fields=name,closed,idOrganization,url,prefs&filter=closed&actions=%2"
            "&actions_format=count&actions_limit=101&actions_since=lastView")
            .arg(memberId, activity));
    row("useInitialsUrlForMember", p->useInitialsUrlForMember(m_member),
        QStringLiteral("/members/") + memberId);
    row("avatarUrlForMember", p->avatarUrlForMember(m_member),
        QStringLiteral("/member/%1/avatar").arg(memberId));
    row("urlForNotification", p->urlForNotification(m_notification),
        QStringLiteral("/notifications/") + notificationId);
    // Without more, the page is just a filter and a limit, with no before= pair.
    row("notificationsUrlForMember", p->notificationsUrlForMember(m_member, 10, false),
        QStringLiteral("/members/%1/notifications?filter=%2&limit=10")
            .arg(memberId, PNPinloom::notificationFilter()));
    // For notifications, the next page is asked for with before= set to a notification identifier,
    // not a date as for board and card actions.
    row("notificationsUrlForMember more", p->notificationsUrlForMember(m_member, 5, true),
        QStringLiteral("/members/%1/notifications?filter=%2&limit=5&before=%3")
            .arg(memberId, PNPinloom::notificationFilter(), notificationId));
    row("urlForMarkAllNotificationsAsRead", p->urlForMarkAllNotificationsAsRead(),
        QStringLiteral("/notifications/all/read"));
    // The query text is percent-encoded, space to %20 and & to %26, so the user's text cannot
    // split the query into extra pairs.
    row("urlForSearchMembersForBoard", p->urlForSearchMembersForBoard(m_board, QStringLiteral("Tom & Jerry")),
        QStringLiteral("/search/members?query=Tom%20%26%20Jerry&idBoard=") + boardId
            + QStringLiteral("&limit=20"));
    row("urlForBoard", p->urlForBoard(m_board),
        QStringLiteral(
            "/boards/"
            "%1?lists=open&cards=visible&card_fields=%2&members=all&fields=name,desc,closed,url,prefs,"
            "labelNames,memberships,idOrganization&member_fields=fullName,initials,username,avatarHash,"
            "memberType&card_attachments=true&organization=true&organization_fields=prefs,displayName,name,"
            "logoHash,premiumFeatures,memberships&organization_memberships=admin")
            .arg(boardId, cardFields));
    row("urlForBoardWithJustMembersAndMemberships", p->urlForBoardWithJustMembersAndMemberships(m_board),
        QStringLiteral(
            "/boards/%1?fields=memberships&members=all&member_fields=fullName,initials,username,avatarHash,"
            "memberType")
            .arg(boardId));
    row("actionsUrlForBoard", p->actionsUrlForBoard(m_board, 10, false),
        QStringLiteral("/boards/%1/actions?filter=%2&limit=10").arg(boardId, activity));
    // The board's oldest action date 2013-06-01 14:30:05 UTC becomes
    // 2013-06-01%2014%3A30%3A05%20%2B0000: space, colon and plus are all escaped.
    row("actionsUrlForBoard more", p->actionsUrlForBoard(m_board, 10, true),
        QStringLiteral("/boards/%1/actions?filter=%2&limit=10&before=").arg(boardId, activity)
            + QStringLiteral("2013-06-01%2014%3A30%3A05%20%2B0000"));
    // The built path keeps an empty fields pair before the real one; the "later pair wins" row of
    // wireAddresses shows only the last value is sent.
    row("archivedCardsUrlForBoard", p->archivedCardsUrlForBoard(m_board),
        QStringLiteral("/boards/%1/cards?filter=closed&fields=&fields=%2").arg(boardId, cardFields));
    row("archivedListsUrlForBoard", p->archivedListsUrlForBoard(m_board),
        QStringLiteral("/boards/%1/lists?filter=closed&fields=name,closed,idBoard,pos").arg(boardId));
    row("urlForCard", p->urlForCard(m_card),
        QStringLiteral(
            "/cards/%1?checklists=all&fields=badges,closed,desc,due,idBoard,idList,idMembers,idShort,labels,"
            "name,pos,subscribed,url")
            .arg(cardId));
    row("urlForCardByNumber", p->urlForCardByNumber(QStringLiteral("42"), boardId),
        QStringLiteral("/boards/%1/cards/42?checklists=all&actions=%2&actions_limit=10")
            .arg(boardId, activity));
    row("urlForCardByShortlink", p->urlForCardByShortlink(QStringLiteral("Ab12Cd")),
        QStringLiteral("/cards/Ab12Cd?checklists=all&actions=%1&actions_limit=10").arg(activity));
    row("actionsUrlForCard", p->actionsUrlForCard(m_card, 10, false),
        QStringLiteral("/cards/%1/actions?filter=%2&limit=10").arg(cardId, activity));
    row("actionsUrlForCard more", p->actionsUrlForCard(m_card, 10, true),
        QStringLiteral("/cards/%1/actions?filter=%2&limit=10&before=").arg(cardId, activity)
            + QStringLiteral("2013-06-02%2008%3A00%3A00%20%2B0000"));
    row("convertToCardUrlForChecklistItem", p->convertToCardUrlForChecklistItem(m_item),
        QStringLiteral("/cards/%1/checklist/%2/checkItem/%3/convertToCard").arg(cardId, checklistId, itemId));
    // The card comes from the item's own checklist, but the checklist segment is the one passed
    // in.
    row("checkItemUrlForItem", p->checkItemUrlForItem(m_item, m_otherChecklist),
        QStringLiteral("/cards/%1/checklist/%2/checkItem/%3").arg(cardId, otherChecklistId, itemId));
    row("attachmentsUrlForCard", p->attachmentsUrlForCard(m_card),
        QStringLiteral("/cards/%1/attachments").arg(cardId));
    row("membersUrlForCard", p->membersUrlForCard(m_card), QStringLiteral("/cards/%1/members").arg(cardId));
    row("urlForMember onCard", p->urlForMember(m_member, m_card),
        QStringLiteral("/cards/%1/members/%2").arg(cardId, memberId));
    row("membersVotedUrlForCard", p->membersVotedUrlForCard(m_card),
        QStringLiteral("/cards/%1/membersVoted").arg(cardId));
    row("urlForMemberVote", p->urlForMemberVote(m_member, m_card),
        QStringLiteral("/cards/%1/membersVoted/%2").arg(cardId, memberId));
    row("labelsUrlForCard", p->labelsUrlForCard(m_card), QStringLiteral("/cards/%1/labels").arg(cardId));
    // The label's segment is its colour name.
    row("urlForLabel green", p->urlForLabel(PNPLabel::labelWithColor(PNPLabelColorGreen), m_card),
        QStringLiteral("/cards/%1/labels/green").arg(cardId));
    row("membersUrlForBoard", p->membersUrlForBoard(m_board),
        QStringLiteral("/boards/%1/members").arg(boardId));
    row("membersUrlForBoard member", p->membersUrlForBoard(m_board, m_member),
        QStringLiteral("/boards/%1/members/%2").arg(boardId, memberId));
    // Slash, question mark and equals sign in an identifier are percent-encoded, so it stays
    // inside one path segment and cannot reach another resource or add query pairs; dots are left
    // as they are.
    row("identifier stays one segment", p->urlForCardByShortlink(QStringLiteral("../boards/x?y=1")),
        QStringLiteral("/cards/..%2Fboards%2Fx%3Fy%3D1?checklists=all&actions=%1&actions_limit=10")
            .arg(activity));
    row("urlForLogin", p->urlForLogin(), site + QStringLiteral("/1/login"));

    // Built from the site base; returnUrl must match it exactly, and both sign-up rows embed it
    // whole, URL-encoded, as one query value.
    const QString returnUrl
        = QStringLiteral("/1/authorize?key=pinloom&return_url=%1/iosLoginComplete&scope=read,write,"
                         "account&expires=never&response_type=token&return_method=fragment"
                         "&name=Pinora+for+iOS")
              .arg(site);
    // The static form is relative; fullOpenIdReturnURL prefixes the site base.
    row("openIdReturnURL", PNPinloom::openIdReturnURL(), QStringLiteral("/iosLoginComplete"));
    row("fullOpenIdReturnURL", p->fullOpenIdReturnURL(), site + QStringLiteral("/iosLoginComplete"));
    row("returnUrl", p->returnUrl(), returnUrl);
    // The tablet and phone forms differ only in the source value and the welcome-board flag.
    row("urlForSignUp tablet", p->urlForSignUp(true),
        site + QStringLiteral("/signup?mobileApp=1&source=ipad&returnUrl=")
            + PNPURLEncoding::urlEncode(returnUrl) + QStringLiteral("&useIPadWelcomeBoard=1"));
    row("urlForSignUp phone", p->urlForSignUp(false),
        site + QStringLiteral("/signup?mobileApp=1&source=iphone&returnUrl=")
            + PNPURLEncoding::urlEncode(returnUrl) + QStringLiteral("&useIPhoneWelcomeBoard=1"));
    row("urlBaseForLogIn", p->urlBaseForLogIn(), site + QStringLiteral("/login"));
    row("urlForForgotPassword", p->urlForForgotPassword(), site + QStringLiteral("/forgot?mobileApp=1"));
    row("urlForTermsOfService", p->urlForTermsOfService(), site + QStringLiteral("/legal?mobileApp=1"));
    row("urlForAuthenticateOpenid", p->urlForAuthenticateOpenid(),
        site + QStringLiteral("/authenticate_openid"));
    row("urlForApprove", p->urlForApprove(), site + QStringLiteral("/1/token/approve"));
}

void TestServiceEndpoints::addressBuilders()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TestServiceEndpoints::wireAddresses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("wire");
    // Read from the client so the rows do not hard-code a host.
    const QString api = m_pinloom->APIBaseUrl();
    QTest::newRow("no query") << QStringLiteral("/members/me") << api + QStringLiteral("/members/me");
    // section(u'&', 0, 1) keeps only the fields and filter pairs, dropping the actions pairs; each
    // comma inside a value is sent as %2C.
    QTest::newRow("board filter, comma escaped")
        << m_pinloom->boardsUrlForMember(m_member, QStringLiteral("open,pinned")).section(u'&', 0, 1)
        << api
            + QStringLiteral(
                "/members/%1/boards?fields=name%2Cclosed%2CidOrganization%2Curl%2Cprefs&filter=open%2Cpinned")
                  .arg(memberId);
    // When a key repeats, only its last value is sent.
    QTest::newRow("later pair wins") << QStringLiteral("/b?fields=&fields=name,pos")
                                     << api + QStringLiteral("/b?fields=name%2Cpos");
    // A semicolon separates pairs as & does. Pairs without exactly one equals sign, here "b" and
    // "c=2=3", are dropped, and a colon in a value is sent as %3A.
    QTest::newRow("semicolons and pairs without one =")
        << QStringLiteral("/b?a=1;b;c=2=3&d=x:y") << api + QStringLiteral("/b?a=1&d=x%3Ay");
    // The builder has already encoded + as %2B. Decoding and encoding once more keeps it %2B,
    // rather than turning it into a space or escaping the percent sign again.
    QTest::newRow("query encoded once, decoded and encoded again")
        << m_pinloom->urlForSearchMembersForBoard(m_board, QStringLiteral("Tom & Jerry+1"))
        << api
            + QStringLiteral("/search/members?query=Tom%20%26%20Jerry%2B1&idBoard=%1&limit=20").arg(boardId);
    // An already-encoded date passes through unchanged; its percent signs are not escaped again as
    // %25.
    QTest::newRow("date before") << QStringLiteral("/x?before=2013-06-01%2014%3A30%3A05%20%2B0000")
                                 << api + QStringLiteral("/x?before=2013-06-01%2014%3A30%3A05%20%2B0000");
}

void TestServiceEndpoints::wireAddresses()
{
    QFETCH(QString, path);
    QFETCH(QString, wire);
    // FullyEncoded makes the comparison see every percent escape as it would go on the wire.
    QCOMPARE(m_pinloom->httpClient()->URLForResourcePath(path).toString(QUrl::FullyEncoded), wire);
}

void TestServiceEndpoints::urlEncode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // Unreserved characters pass unchanged.
    QTest::newRow("unreserved") << QStringLiteral("AZaz09-_.~") << QStringLiteral("AZaz09-_.~");
    // Every other ASCII character in this row, including space and the percent sign itself,
    // becomes a percent escape with uppercase hex digits.
    QTest::newRow("reserved") << QStringLiteral("!*'\"();:@&=+$,/?%#[] ")
                              << QStringLiteral(
                                     "%21%2A%27%22%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
    // Non-ASCII text is encoded as UTF-8 bytes: é is two bytes and € is three, giving five
    // escapes.
    QTest::newRow("UTF-8") << QStringLiteral("é€") << QStringLiteral("%C3%A9%E2%82%AC");
    // A null string comes back empty.
    QTest::newRow("empty") << QString() << QString();
}

void TestServiceEndpoints::urlEncode()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(PNPURLEncoding::urlEncode(text), encoded);
}

void TestServiceEndpoints::nextPagesNeedTheOldestDate()
{
    // A new board with no oldest action date cannot have a next page; asking for one is expected
    // to throw rather than build an address without before=.
    PNPBoard *fresh = PNPBoard::insertNew();
    fresh->setIdentifier(QStringLiteral("5f0c0ffee0000000000000b9"));
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, m_pinloom->actionsUrlForBoard(fresh, 10, true));
    // A member with no identifier and no oldest notification date is expected to throw in the same
    // way.
    PNPMember *member = PNPMember::insertNew();
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, m_pinloom->notificationsUrlForMember(member, 10, true));
}

void TestServiceEndpoints::notificationPageWithoutStoredActionNamesNone()
{
    PNPMember *member = PNPMember::insertNew();
    member->setIdentifier(QStringLiteral("5f0c0ffee0000000000000a9"));
    // No stored action has this date, so before= is expected to be left empty rather than
    // throwing.
    member->setDateOldestNotification(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    QVERIFY(m_pinloom->notificationsUrlForMember(member, 10, true).endsWith(QStringLiteral("&before=")));
}

void TestServiceEndpoints::multipartBodyKeepsHeadersClean()
{
    // The file name holds a quote and CRLF. The checks below expect the quote escaped with a
    // backslash and the CR and LF removed, so no extra header line can start.
    const PNPMultipartBody body(QStringLiteral("file"), QByteArrayLiteral("\xff\xd8 bytes"),
        QStringLiteral("image/jpeg"), QStringLiteral("evil\"\r\nX-Injected: 1.jpg"));
    const QByteArray text = body.body();
    QVERIFY(body.contentType().startsWith(QStringLiteral("multipart/form-data; boundary=")));
    QVERIFY(text.contains(
        "Content-Disposition: form-data; name=\"file\"; filename=\"evil\\\"X-Injected: 1.jpg\"\r\n"));
    // The file bytes, binary included, are expected unchanged between the blank line and the
    // closing CRLF.
    QVERIFY(text.contains("Content-Type: image/jpeg\r\n\r\n\xff\xd8 bytes\r\n"));
    // No line may begin with the text that followed the CRLF in the file name.
    QVERIFY(!text.contains("\r\nX-Injected"));

    // A content type that contains CRLF is expected to be replaced by application/octet-stream;
    // with no file name given, no filename parameter is written.
    const PNPMultipartBody odd(
        QStringLiteral("file"), QByteArrayLiteral("x"), QStringLiteral("text/html\r\nX: y"));
    QVERIFY(odd.body().contains("Content-Type: application/octet-stream\r\n"));
    QVERIFY(!odd.body().contains("filename"));
}

void TestServiceEndpoints::keysNameObjectsByIdentity()
{
    QObject a;
    QObject b;
    // The same object always gets the same key and different objects get different keys; an object
    // that never made a request has a count of zero.
    QCOMPARE(PNPinloom::keyForObject(&a), PNPinloom::keyForObject(&a));
    QVERIFY(PNPinloom::keyForObject(&a) != PNPinloom::keyForObject(&b));
    QCOMPARE(m_pinloom->outstandingRequestCountForRequestor(&a), 0);
}

void TestServiceEndpoints::typedWrappersPassNoneForEmptyOrOtherResults()
{
    int calls = 0;
    // Starts non-null, so the nullptr checks show that the wrapper set it.
    PNPCard *received = m_card;
    const PNPCompletionBlock cards = PNPinloom::completionBlockWithCardCompletionBlock([&](PNPCard *card) {
        ++calls;
        received = card;
    });
    // An empty result still calls the block once, with nullptr.
    cards({});
    QCOMPARE(calls, 1);
    QCOMPARE(received, nullptr);
    // A result whose first object is not a card gives nullptr.
    cards({ m_board });
    QCOMPARE(received, nullptr);
    // Only the first object is looked at; a card there is passed on and the extra objects are
    // ignored.
    cards({ m_card, m_board });
    QCOMPARE(received, m_card);
    // Wrapping an empty block gives an empty PNPCompletionBlock.
    QVERIFY(!PNPinloom::completionBlockWithListCompletionBlock({}));

    PNPBoard *board = m_board;
    const PNPCompletionBlock boards
        = PNPinloom::completionBlockWithBoardCompletionBlock([&](PNPBoard *b) { board = b; });
    // The board wrapper passes nullptr for an empty result in the same way.
    boards({});
    QCOMPARE(board, nullptr);
}

void TestServiceEndpoints::customSiteInClearOnlyOnThisMachine_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("loopback address") << QStringLiteral("http://127.0.0.1:8380") << true;
    QTest::newRow("another loopback address") << QStringLiteral("http://127.0.0.2:8380") << true;
    QTest::newRow("IPv6 loopback") << QStringLiteral("http://[::1]:8380") << true;
    QTest::newRow("localhost") << QStringLiteral("http://localhost:8380") << true;
    QTest::newRow("https anywhere") << QStringLiteral("https://kanban.example.org") << true;
    QTest::newRow("http on the network") << QStringLiteral("http://192.168.1.20:8380") << false;
    QTest::newRow("http to a name") << QStringLiteral("http://kanban.example.org") << false;
    // The host is compared whole, not by its prefix, so this name counts as a network host.
    QTest::newRow("a name that starts like localhost")
        << QStringLiteral("http://localhost.example.org") << false;
    QTest::newRow("another scheme") << QStringLiteral("ftp://127.0.0.1") << false;
}

void TestServiceEndpoints::customSiteInClearOnlyOnThisMachine()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    // An empty problem string means the address is accepted.
    QCOMPARE(PNPSiteTable::customSiteUrlProblem(url).isEmpty(), allowed);
    // A separate settings file keeps the custom address out of the client's own settings.
    PNPUserDefaults defaults(m_dir.filePath(QStringLiteral("site.ini")));
    defaults.setValue(PNPUserDefaults::customSiteUrlKey, url);
    PNPSite site;
    // The lookup succeeds even for a refused address; it is expected to fall back to
    // defaultCustomSiteUrl instead of using that address.
    QVERIFY(PNPSiteTable::site(PNPSiteTable::custom, defaults, &site));
    QCOMPARE(site.siteBaseUrl, allowed ? url : PNPSiteTable::defaultCustomSiteUrl());
}

QTEST_GUILESS_MAIN(TestServiceEndpoints)
#include "tst_service_endpoints.moc"
