// Board settings and members against a private local service, on both layouts: alice (admin of the
// organization's roadmap) changes its visibility and commenting, adds dave found by a search, invites an
// unknown address by e-mail, makes bob an observer and removes carol; a refused role change is put back;
// searches with quotes, percent signs, SQL and a thousand characters reach the service safely. As bob (a
// normal member) each of those is refused, on screen and by the service.
#include "BoardsListScreen.h"
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardAdministration.h"
#include "PNPBoardMembership.h"
#include "PNPBoardViewController.h"
#include "PNPChoiceListViewController.h"
#include "PNPManageBoardMembersWebResultsViewController.h"
#include "PNPMember.h"
#include "PNPPresentation.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Idiom = PNPDeviceProfile::Idiom;

namespace {
// Bounds every wait on the service and on the screens, including each QTRY and each qWaitFor in
// the helpers.
constexpr int timeoutMs = 30000;
// Used both to look the board up on the service for m_roadmap and to pick it out of the boards
// list by name.
const QString roadmapName = u"Product Roadmap"_s;
} // namespace

// Each test starts its own service and environment through start, chosen by idiom and user, so
// there is no init; every service check goes through alice's client, whatever member the screens
// are signed in as.
class TestScreensBoardAdminEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void aliceAdministersTheBoard_data();
    void aliceAdministersTheBoard();
    void aRefusedRoleChangeIsPutBack();
    void searchesAreSentSafely_data();
    void searchesAreSentSafely();
    void bobIsRefused();

private:
    void start(Idiom idiom, const QString &user);
    PNPBoardViewController *openRoadmap();
    // The screen on top of what the board presented, and how it was presented.
    template <class Screen> Screen *presented(PNPBoardViewController *board) const;
    PNPPresentation *presentation() const;
    QJsonObject serviceBoard() const;
    // The member of the roadmap with that user name, from the service: his role, or empty when he is not on
    // it.
    QString serviceRole(const QString &username) const;
    PNPMember *storedMember(const QString &username) const;
    // Types into the web search, lets it rest and waits for the answer.
    void search(PNPManageBoardMembersViewController *screen, const QString &text);

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_alice;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
    QString m_roadmap;
};

// Must run first in each test: it sets m_roadmap and m_member, which the other helpers read. A new
// service per test means that changes such as a public board or a removed carol never reach the
// next test. alice's client is made before the screens sign in as user.
void TestScreensBoardAdminEndToEnd::start(Idiom idiom, const QString &user)
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    options.siteUrl = m_server->baseUrl().toString();
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_server->logInDemo(u"alice"_s));
    m_roadmap = ServerTestData::boardId(*m_alice, roadmapName);
    m_member = ServiceSession::signIn(*m_environment, m_server->logInDemo(user));
    QVERIFY(m_member);
}

void TestScreensBoardAdminEndToEnd::cleanup()
{
    // The screens go first and the service last, since both the environment and alice's client
    // talk to it.
    m_environment.reset();
    m_alice.reset();
    m_server.reset();
}

PNPBoardViewController *TestScreensBoardAdminEndToEnd::openRoadmap()
{
    // Waits until the list is done refreshing and not empty, gives nullptr if it never is, then
    // opens the board named roadmapName.
    PNPMemberBoardsViewController *boards
        = showBoardsList(*m_environment, m_member, m_environment->screens()->device()->idiom());
    if (!QTest::qWaitFor(
            [&] { return !boards->isRefreshing() && !boards->cachedSortedBoards().isEmpty(); }, timeoutMs))
        return nullptr;
    for (PNPBoard *board : boards->cachedSortedBoards())
        if (board->name() == roadmapName)
            boards->showBoardViewForBoard(board);
    PNPBoardViewController *screen = nullptr;
    // Waits for the board screen on top to finish reloading with its memberships loaded, which the
    // member screens below rely on; whatever is on top when the wait ends is returned, and callers
    // check it.
    QTest::qWaitFor(
        [&] {
            screen
                = qobject_cast<PNPBoardViewController *>(boards->navigationController()->topViewController());
            return screen && !screen->isReloading() && !screen->board()->memberships().isEmpty();
        },
        timeoutMs);
    return screen;
}

template <class Screen> Screen *TestScreensBoardAdminEndToEnd::presented(PNPBoardViewController *board) const
{
    // The navigation controller the presenter shows over the board's; nullptr when nothing is
    // presented there or its top screen is of another type.
    PNPNavigationController *container
        = m_environment->presenter()->presentedNavigationController(board->navigationController());
    return qobject_cast<Screen *>(container ? container->topViewController() : nullptr);
}

PNPPresentation *TestScreensBoardAdminEndToEnd::presentation() const
{
    const auto presentations = m_environment->presenter()->presentations();
    // The most recent presentation, or nullptr when there is none.
    return presentations.isEmpty() ? nullptr : presentations.last();
}

QJsonObject TestScreensBoardAdminEndToEnd::serviceBoard() const
{
    return m_alice->get(ServerTestData::boardPath(m_roadmap)).object();
}

QString TestScreensBoardAdminEndToEnd::serviceRole(const QString &username) const
{
    // Two passes over alice's view of the board: first the member's id by user name or, for an
    // invited person known only by name, by full name; then that id's membership type. A later
    // match in the first pass wins.
    const QJsonObject board = m_alice->get(ServerTestData::membersOnlyPath(m_roadmap)).object();
    QString memberId;
    for (const QJsonValue &member : board.value(u"members"_s).toArray())
        if (member.toObject().value(u"username"_s).toString() == username
            || member.toObject().value(u"fullName"_s).toString() == username)
            memberId = member.toObject().value(u"id"_s).toString();
    for (const QJsonValue &membership : board.value(u"memberships"_s).toArray())
        if (!memberId.isEmpty() && membership.toObject().value(u"idMember"_s).toString() == memberId)
            return membership.toObject().value(u"memberType"_s).toString();
    return {};
}

PNPMember *TestScreensBoardAdminEndToEnd::storedMember(const QString &username) const
{
    // Looks only in the device's store, not on the service; nullptr when the member was never
    // stored.
    for (PNPMember *member : PNPManagedObjectContext::current()->fetch<PNPMember>())
        if (member->username() == username)
            return member;
    return nullptr;
}

void TestScreensBoardAdminEndToEnd::search(PNPManageBoardMembersViewController *screen, const QString &text)
{
    auto *web = screen->webResultsViewController();
    screen->setSearchText(text);
    // Advancing the manual clock by the debounce delay fires the search at once; the wait then
    // lasts until the loading indicator hides.
    m_environment->clock().advance(PNPManageBoardMembersWebResultsViewController::debounceMs);
    QVERIFY(QTest::qWaitFor([&] { return !web->isLoadingShown(); }, timeoutMs));
}

void TestScreensBoardAdminEndToEnd::aliceAdministersTheBoard_data()
{
    // Each row runs the whole scenario on its own service and screens.
    QTest::addColumn<Idiom>("idiom");
    QTest::newRow("phone") << Idiom::Phone;
    QTest::newRow("tablet") << Idiom::Tablet;
}

void TestScreensBoardAdminEndToEnd::aliceAdministersTheBoard()
{
    QFETCH(Idiom, idiom);
    start(idiom, u"alice"_s);
    PNPBoardViewController *board = openRoadmap();
    QVERIFY(board);

    // Settings: a modal screen on the phone, a sheet on the tablet.
    board->didTapSettingsButton();
    auto *settings = presented<PNPBoardSettingsViewController>(board);
    QVERIFY(settings);
    QCOMPARE(presentation()->isFormSheet(), idiom == Idiom::Tablet);
    // The first permission row names the organization, and alice as admin may change visibility.
    QCOMPARE(settings->permissionTexts().first(), u"Organization"_s);
    QVERIFY(settings->canChangeVisibility());

    // Public, then commenting by members and observers.
    settings->didSelectRow(PNPBoardSettingsViewController::PermissionsSection, 0);
    auto *chooser
        = qobject_cast<PNPChoiceListViewController *>(settings->navigationController()->topViewController());
    QVERIFY(chooser);
    QCOMPARE(chooser->rows()->rows().last().title, u"Public"_s);
    chooser->didSelectRow(chooser->rows()->rowCount() - 1);
    // The service is polled until its prefs show the change.
    QTRY_COMPARE_WITH_TIMEOUT(
        serviceBoard().value(u"prefs"_s).toObject().value(u"permissionLevel"_s).toString(), u"public"_s,
        timeoutMs);
    // Row 1 opens the commenting chooser; its third row lets observers comment, stored as
    // observers.
    settings->didSelectRow(PNPBoardSettingsViewController::PermissionsSection, 1);
    chooser
        = qobject_cast<PNPChoiceListViewController *>(settings->navigationController()->topViewController());
    QCOMPARE(chooser->rows()->rows().at(2).title, u"Board Members and Observers"_s);
    chooser->didSelectRow(2);
    QTRY_COMPARE_WITH_TIMEOUT(serviceBoard().value(u"prefs"_s).toObject().value(u"comments"_s).toString(),
        u"observers"_s, timeoutMs);
    QVERIFY(!settings->isErrorViewShown());
    // Closed without animation before the members screen is presented over the board.
    m_environment->presenter()->dismissNavigationController(settings->navigationController(), false);

    // Dave, found by a search, is added.
    board->didTapAddMembersButton();
    auto *members = presented<PNPManageBoardMembersViewController>(board);
    QVERIFY(members);
    // An admin gets all three search scopes.
    QCOMPARE(members->scopesEnabled(), (QList<bool> { true, true, true }));
    auto *web = members->webResultsViewController();
    search(members, u"dav"_s);
    // 'dav' matches dave alone; the row goes to Adding at the tap and to Joined once the service
    // answers, after which his role there is normal.
    QCOMPARE(web->results()->rowCount(), 1);
    QCOMPARE(web->results()->rows().first().state, PNPMemberSearchResultsModel::CanAdd);
    web->didTapAddButton(0);
    QCOMPARE(web->results()->rows().first().state, PNPMemberSearchResultsModel::Adding);
    QTRY_COMPARE_WITH_TIMEOUT(
        web->results()->rows().first().state, PNPMemberSearchResultsModel::Joined, timeoutMs);
    QCOMPARE(serviceRole(u"dave"_s), u"normal"_s);

    // An unknown address is invited by e-mail under the name taken from it.
    search(members, u"jane.doe-smith@example.com"_s);
    QVERIFY(web->isInviteShown());
    // The name is taken from the address: 'jane.doe-smith' gives 'Jane Doe Smith'. Only the
    // tablet's prompt repeats the address.
    QCOMPARE(web->fullName(), u"Jane Doe Smith"_s);
    QCOMPARE(web->invitePromptText().contains(u"jane.doe-smith@example.com"_s), idiom == Idiom::Tablet);
    // 'Jan' is refused as too short; answering the alert puts the focus back on the name field.
    web->setFullName(u"Jan"_s);
    web->didTapInviteButton();
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Name Too Short"_s);
    m_environment->alerts()->answerAlert(0);
    QVERIFY(web->isFullNameFocused());
    web->setFullName(u"Jane Doe Smith"_s);
    web->didTapInviteButton();
    // A sent invitation clears the search and names the address in the empty state; the service
    // then lists the new member by full name.
    QCOMPARE(web->emptyStateText(), u"Invitation sent to jane.doe-smith@example.com"_s);
    QCOMPARE(members->searchText(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(serviceRole(u"Jane Doe Smith"_s), u"normal"_s, timeoutMs);
    m_environment->presenter()->dismissNavigationController(members->navigationController(), false);
    // Waits until dave's membership of this board is in the device's store too, not only on the
    // service.
    QTRY_VERIFY_WITH_TIMEOUT(
        storedMember(u"dave"_s) && storedMember(u"dave"_s)->isMemberOfBoard(board->board()), timeoutMs);

    // Bob becomes an observer.
    PNPMemberOnBoardViewController *bobScreen = board->administration()->showMember(storedMember(u"bob"_s));
    QVERIFY(bobScreen);
    QCOMPARE(bobScreen->roleText(), u"Normal"_s);
    bobScreen->didSelectRoleRow();
    auto *roles = qobject_cast<PNPMemberRoleSelectViewController *>(
        bobScreen->navigationController()->topViewController());
    QVERIFY(roles);
    QCOMPARE(roles->rows()->rowCount(), 3);
    roles->didSelectRow(2);
    // The role text changes at once, before the service confirms it.
    QCOMPARE(bobScreen->roleText(), u"Observer"_s);
    QTRY_COMPARE_WITH_TIMEOUT(serviceRole(u"bob"_s), u"observer"_s, timeoutMs);
    m_environment->presenter()->dismissNavigationController(bobScreen->navigationController(), false);

    // Carol is removed.
    PNPMemberOnBoardViewController *carolScreen
        = board->administration()->showMember(storedMember(u"carol"_s));
    // An admin may slide to remove; carol is then gone from the service's member list and, after
    // that wait, from the local membership too.
    QVERIFY(carolScreen->isSlideToRemoveEnabled());
    carolScreen->didSlideToRemove();
    QTRY_COMPARE_WITH_TIMEOUT(serviceRole(u"carol"_s), QString(), timeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!storedMember(u"carol"_s)->isMemberOfBoard(board->board()), timeoutMs);
}

void TestScreensBoardAdminEndToEnd::aRefusedRoleChangeIsPutBack()
{
    start(Idiom::Phone, u"alice"_s);
    PNPBoardViewController *board = openRoadmap();
    QVERIFY(board);
    PNPMemberOnBoardViewController *bobScreen = board->administration()->showMember(storedMember(u"bob"_s));
    QVERIFY(bobScreen && bobScreen->isRoleRowSelectable());
    // The service refuses the change.
    QVERIFY(m_server->failNext(u"^/1/boards/[0-9a-f]{24}/members/[0-9a-f]{24}$"_s, 401, 1,
        R"({"message":"unauthorized permission requested"})", "application/json", u"PUT"_s));
    bobScreen->didSelectRoleRow();
    qobject_cast<PNPMemberRoleSelectViewController *>(bobScreen->navigationController()->topViewController())
        ->didSelectRow(0);
    // Row 0 is Admin, shown at once; when the board's banner reports the failure, the screen and
    // the local membership are back to normal, as on the service.
    QCOMPARE(bobScreen->roleText(), u"Admin"_s);
    QTRY_VERIFY_WITH_TIMEOUT(board->isErrorViewShown(), timeoutMs);
    QCOMPARE(bobScreen->roleText(), u"Normal"_s);
    QCOMPARE(bobScreen->membership()->memberType(), u"normal"_s);
    QCOMPARE(serviceRole(u"bob"_s), u"normal"_s);
}

void TestScreensBoardAdminEndToEnd::searchesAreSentSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused"); // the service answers that the query is too long

    // Quotes, percent signs, SQL and wildcards with a backslash are sent as plain text and match
    // no one; only the 1000-character query is refused, which shows the web results' error view.
    QTest::newRow("quotes") << u"\"bob\" 'o'"_s << false;
    QTest::newRow("percent signs") << u"100% %25 %"_s << false;
    QTest::newRow("SQL") << u"'; DROP TABLE members; --"_s << false;
    QTest::newRow("wildcards") << u"a_b\\%"_s << false;
    QTest::newRow("1000 characters") << QString(1000, u'x') << true;
}

void TestScreensBoardAdminEndToEnd::searchesAreSentSafely()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    start(Idiom::Phone, u"alice"_s);
    PNPBoardViewController *board = openRoadmap();
    QVERIFY(board);
    board->didTapAddMembersButton();
    auto *members = presented<PNPManageBoardMembersViewController>(board);
    auto *web = members->webResultsViewController();

    search(members, text);
    QCOMPARE(web->isErrorViewShown(), refused);
    // A query that is not refused gives no rows and the empty-state text.
    if (!refused) {
        QCOMPARE(web->results()->rowCount(), 0);
        QCOMPARE(web->emptyStateText(), u"Oops. There's no one matching this search."_s);
    }
    // The service and its members are unharmed.
    search(members, u"bob"_s);
    QCOMPARE(web->results()->rowCount(), 1);
    QCOMPARE(web->results()->rows().first().state, PNPMemberSearchResultsModel::Joined);
}

void TestScreensBoardAdminEndToEnd::bobIsRefused()
{
    start(Idiom::Phone, u"bob"_s);
    // With invitations limited to admins, bob, a normal member, may not add members; alice sets it
    // on the service before the screens load the board.
    QCOMPARE(
        m_alice->putForm(u"/boards/"_s + m_roadmap, { { u"prefs/invitations"_s, u"admins"_s } }).status, 200);
    PNPBoardViewController *board = openRoadmap();
    QVERIFY(board);

    // Settings: every row shows, only the label names change.
    board->didTapSettingsButton();
    auto *settings = presented<PNPBoardSettingsViewController>(board);
    // The four permission rows are shown but none can be edited; name, organization and archive
    // are off, while label names stay open.
    QCOMPARE(settings->permissionsEditable(), (QList<bool> { false, false, false, false }));
    QVERIFY(!settings->canChangeBoardName() && !settings->canChangeOrganization()
        && !settings->isArchiveEnabled());
    QVERIFY(settings->canChangeLabelNames());
    settings->didSelectRow(PNPBoardSettingsViewController::PermissionsSection, 1);
    // Selecting a permission row pushes no chooser: the depth stays 1.
    QCOMPARE(settings->navigationController()->depth(), 1);
    // Renaming the red label is allowed and reaches the service.
    settings->didEndEditingLabelName(PNPLabelColorRed, u"Stuck"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        serviceBoard().value(u"labelNames"_s).toObject().value(u"red"_s).toString(), u"Stuck"_s, timeoutMs);
    m_environment->presenter()->dismissNavigationController(settings->navigationController(), false);
    // The service refuses what the screen does not offer.
    ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    QCOMPARE(bob.putForm(u"/boards/"_s + m_roadmap, { { u"prefs/comments"_s, u"disabled"_s } }).status, 401);

    // Carol's screen offers neither removal nor a role change; the service refuses both.
    PNPMemberOnBoardViewController *carolScreen
        = board->administration()->showMember(storedMember(u"carol"_s));
    QVERIFY(!carolScreen->isSlideToRemoveEnabled());
    QVERIFY(!carolScreen->isRoleRowSelectable());
    // Removing carol and changing her role both get 401, and she stays an observer.
    const QString carolId = storedMember(u"carol"_s)->identifier();
    QCOMPARE(bob.del(u"/boards/%1/members/%2"_s.arg(m_roadmap, carolId)).status, 401);
    QCOMPARE(bob.putForm(u"/boards/%1/members/%2"_s.arg(m_roadmap, carolId), { { u"type"_s, u"normal"_s } })
                 .status,
        401);
    QCOMPARE(serviceRole(u"carol"_s), u"observer"_s);
    m_environment->presenter()->dismissNavigationController(carolScreen->navigationController(), false);

    // Only admins add members here: the rule says no, and an attempt is refused and undone.
    QVERIFY(!m_member->canAddMembersToBoard(board->board()));
    board->didTapAddMembersButton();
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Forbidden"_s);
    m_environment->alerts()->answerAlert(0);
    board->administration()->showAddMembers();
    auto *members = presented<PNPManageBoardMembersViewController>(board);
    auto *web = members->webResultsViewController();
    search(members, u"dav"_s);
    web->didTapAddButton(0);
    QTRY_VERIFY_WITH_TIMEOUT(web->isErrorViewShown(), timeoutMs);
    QCOMPARE(web->results()->rows().first().state, PNPMemberSearchResultsModel::CanAdd);
    QCOMPARE(serviceRole(u"dave"_s), QString());
    m_environment->presenter()->dismissNavigationController(members->navigationController(), false);

    // Anyone may leave: bob removes himself and the board goes.
    PNPMemberOnBoardViewController *own = board->administration()->showMember(m_member);
    QVERIFY(own->isSlideToRemoveEnabled());
    QVERIFY(!own->isRoleRowSelectable());
    own->didSlideToRemove();
    QTRY_COMPARE_WITH_TIMEOUT(serviceRole(u"bob"_s), QString(), timeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(board->isDismissing(), timeoutMs);
}

QTEST_MAIN(TestScreensBoardAdminEndToEnd)
#include "tst_screens_board_admin_e2e.moc"
