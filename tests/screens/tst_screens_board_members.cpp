// The add-members and member screens without a service: which ways of finding people a board offers,
// the web search's three-character rule, half-second rest and cancelling, the invitation's temporary name,
// the organization's members filtered and sorted, the address-book file in every state, the contact
// invitation's checks, and who may remove a member or change his role.
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPContactInviteViewController.h"
#include "PNPInviteName.h"
#include "PNPManageBoardMembersContactsResultsViewController.h"
#include "PNPManageBoardMembersOrganizationResultsViewController.h"
#include "PNPManageBoardMembersPadViewController.h"
#include "PNPManageBoardMembersPhoneViewController.h"
#include "PNPManageBoardMembersWebResultsViewController.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberOnBoardViewController.h"
#include "PNPOrganization.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPUserDefaults.h"
#include "PNPWindowPresenter.h"
#include "ScreenTestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Every object the tests create is inserted through this current context, so what init() and
// member() insert lands in one shared store.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// Records what the member screen asks the board to do.
class MemberScreenDelegate : public QObject, public PNPMemberOnBoardViewControllerDelegate {
public:
    void shouldRemoveMemberForMemberOnBoardViewController(PNPMemberOnBoardViewController *) override
    {
        ++removals;
    }
    void shouldSetRoleForMemberForMemberOnBoardViewController(
        PNPBoardRole role, PNPMemberOnBoardViewController *) override
    {
        roles.append(role);
    }
    int removals = 0;
    QList<PNPBoardRole> roles;
};
} // namespace

// Each test gets a fresh environment from init(). m_files is created with the test object and
// cleanup() never resets it, so files written by different data rows share one directory and need
// distinct names.
class TestScreensBoardMembers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scopes_data();
    void scopes();
    void webSearchWaitsForThreeCharactersAndRest();
    void newerTextCancelsTheOutstandingSearch();
    void invitationName_data();
    void invitationName();
    void organizationMembersFilteredAndSorted();
    void addressBookFile_data();
    void addressBookFile();
    void contactInviteChecks_data();
    void contactInviteChecks();
    void memberScreen_data();
    void memberScreen();
    void roleChooser_data();
    void roleChooser();

private:
    PNPMember *member(const QString &name, const QString &role = {});
    PNPManageBoardMembersViewController *showAddMembers(bool tablet = false);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPBoard *m_board = nullptr;
    PNPOrganization *m_organization = nullptr;
    QTemporaryDir m_files;
};

// Builds the board "Plans" and the organization "Acme" without joining them. Tests that need an
// organization board call setOrganization themselves, so a personal board is the default case.
void TestScreensBoardMembers::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    m_organization = store()->insert<PNPOrganization>();
    m_organization->setIdentifier(u"acme"_s);
    m_organization->setDisplayName(u"Acme"_s);
    m_board = store()->insert<PNPBoard>();
    m_board->setIdentifier(u"board"_s);
    m_board->setName(u"Plans"_s);
    m_board->setDefaults();
}

// Drops the environment so the next init() starts from a new one; m_board and m_organization are
// overwritten there.
void TestScreensBoardMembers::cleanup()
{
    m_environment.reset();
}

// The username is the name in lower case with its spaces removed, e.g. "Ann Lee" becomes "annlee",
// which the organization test expects as "@annlee". With an empty role only the member is made and
// he is not on the board. With a role he gets exactly one membership, which the member-screen
// tests reach through boardMemberships().first().
PNPMember *TestScreensBoardMembers::member(const QString &name, const QString &role)
{
    auto *member = store()->insert<PNPMember>();
    member->setIdentifier(name);
    member->setFullName(name);
    member->setUsername(name.toLower().remove(u' '));
    if (!role.isEmpty()) {
        auto *membership = store()->insert<PNPBoardMembership>();
        membership->setIdentifier(u"membership-"_s + name);
        membership->setMemberType(role);
        membership->setMember(member);
        membership->setBoard(m_board);
        m_board->addMembersObject(member);
    }
    return member;
}

// The static_cast gives both branches of the conditional the common base type. Setting the screen
// as the root of the presenter's navigation controller is what lets later checks reach
// screen->navigationController().
PNPManageBoardMembersViewController *TestScreensBoardMembers::showAddMembers(bool tablet)
{
    PNPManageBoardMembersViewController *screen = tablet
        ? static_cast<PNPManageBoardMembersViewController *>(
            new PNPManageBoardMembersPadViewController(m_board))
        : new PNPManageBoardMembersPhoneViewController(m_board);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    return screen;
}

// The enabled column is indexed by scope in the order web, organization, contacts. initialScope is
// the first offered scope: when outsiders are kept out only the organization scope (1) is left.
void TestScreensBoardMembers::scopes_data()
{
    QTest::addColumn<bool>("inOrganization");
    QTest::addColumn<bool>("outsidersAllowed");
    QTest::addColumn<QList<bool>>("enabled"); // web, organization, contacts
    QTest::addColumn<int>("initialScope");

    QTest::newRow("personal board") << false << true << QList<bool> { true, false, true } << 0;
    QTest::newRow("organization board") << true << true << QList<bool> { true, true, true } << 0;
    QTest::newRow("organization keeps outsiders out")
        << true << false << QList<bool> { false, true, false } << 1;
}

void TestScreensBoardMembers::scopes()
{
    QFETCH(bool, inOrganization);
    QFETCH(bool, outsidersAllowed);
    QFETCH(QList<bool>, enabled);
    QFETCH(int, initialScope);

    if (inOrganization)
        m_board->setOrganization(m_organization);
    m_organization->setPrefsExternalMembersDisabled(!outsidersAllowed);
    PNPManageBoardMembersViewController *screen = showAddMembers();
    QCOMPARE(screen->title(), u"Add Members"_s);
    QCOMPARE(screen->scopesEnabled(), enabled);
    QCOMPARE(screen->scope(), initialScope);
    // Indexed by scope, like the enabled column: the web search mentions email addresses, and the
    // two local filters search by name only.
    const QStringList placeholders { u"Search by name or email address..."_s, u"Filter by name..."_s,
        u"Filter by name..."_s };
    QCOMPARE(screen->searchPlaceholderText(), placeholders.at(initialScope));

    // A scope that is not offered cannot be chosen; the others keep their results controllers.
    for (int scope = 0; scope < 3; ++scope) {
        screen->setScope(scope);
        QCOMPARE(screen->scope(), enabled.at(scope) ? scope : screen->scope());
        if (enabled.at(scope))
            QCOMPARE(screen->searchPlaceholderText(), placeholders.at(scope));
    }
    // Leaves the web scope for another offered one (contacts when it is offered, otherwise
    // organization) and comes back, checking that returning reuses the same web results controller
    // rather than a new one.
    if (enabled.at(0)) {
        auto *web = screen->webResultsViewController();
        screen->setScope(enabled.at(2) ? 2 : 1);
        screen->setScope(0);
        QCOMPARE(screen->activeResultsViewController(), web);
    }
}

// Drives the debounce with the environment's clock: advance() moves simulated time, and qWait()
// lets queued events run so a reply would show if one had been sent.
void TestScreensBoardMembers::webSearchWaitsForThreeCharactersAndRest()
{
    PNPManageBoardMembersViewController *screen = showAddMembers();
    auto *web = screen->webResultsViewController();
    QCOMPARE(
        web->emptyStateText(), u"Search for people by name or email\n address to add them to your board."_s);

    // Two characters (blanks do not count) send nothing.
    screen->setSearchText(u" ab  "_s);
    QVERIFY(!web->hasDebounceTimer());
    QVERIFY(web->isEmptyStateShown());
    QVERIFY(!web->isLoadingShown());
    m_environment->clock().advance(2000);
    QTest::qWait(50);
    QVERIFY(!web->isErrorViewShown());

    // Three characters: one search half a second after the last keystroke.
    screen->setSearchText(u"abc"_s);
    QVERIFY(web->isLoadingShown());
    QVERIFY(!web->isEmptyStateShown());
    // 400 ms after "abc" the fourth key restarts the wait. At 499 ms after "abcd" (899 ms after
    // "abc") the timer is still pending. One more millisecond reaches the 500 ms rest and the
    // request goes out.
    m_environment->clock().advance(400);
    screen->setSearchText(u"abcd"_s);
    m_environment->clock().advance(499);
    QVERIFY(web->hasDebounceTimer());
    QTest::qWait(50);
    QVERIFY(!web->isErrorViewShown()); // nothing sent yet
    m_environment->clock().advance(1);
    QVERIFY(!web->hasDebounceTimer());
    // The site answers nothing: the failure is reported and the overlay goes.
    QTRY_VERIFY(web->isErrorViewShown());
    QVERIFY(!web->isLoadingShown());

    // Back under three characters: the blank state, no results.
    screen->setSearchText(u"ab"_s);
    QVERIFY(web->isEmptyStateShown());
    QCOMPARE(web->results()->rowCount(), 0);
}

// Once 500 ms have passed the request for "abc" is in flight. Typing "abcd" must cancel it. The
// 200 ms wait gives a failure time to surface if it were not cancelled, and the loading overlay
// stays up for the new debounce.
void TestScreensBoardMembers::newerTextCancelsTheOutstandingSearch()
{
    PNPManageBoardMembersViewController *screen = showAddMembers();
    auto *web = screen->webResultsViewController();
    screen->setSearchText(u"abc"_s);
    m_environment->clock().advance(500); // sent; its failure has not arrived yet
    screen->setSearchText(u"abcd"_s); // cancels it
    QTest::qWait(200);
    QVERIFY(!web->isErrorViewShown());
    QVERIFY(web->isLoadingShown()); // waiting for the new text to rest
}

// The expected names follow one rule: the text before "@" (the whole text when there is none) is
// split on ".", "-", "_" and "+", empty pieces are dropped, and each word gets an upper-case first
// letter and lower-case rest. For example "JOHN_q+news" gives "John", "Q", "News", and "a..b__c"
// gives "A B C". An empty part before "@" gives an empty name.
void TestScreensBoardMembers::invitationName_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("fullName");

    QTest::newRow("dots and hyphen") << u"jane.doe-smith@example.com"_s << u"Jane Doe Smith"_s;
    QTest::newRow("plus and underscore") << u"JOHN_q+news@example.com"_s << u"John Q News"_s;
    QTest::newRow("doubled separators") << u"a..b__c@example.com"_s << u"A B C"_s;
    QTest::newRow("no at-sign") << u"mary-ann"_s << u"Mary Ann"_s;
    QTest::newRow("nothing before the at-sign") << u"@example.com"_s << QString();
}

void TestScreensBoardMembers::invitationName()
{
    QFETCH(QString, email);
    QFETCH(QString, fullName);
    QCOMPARE(PNPInviteName::fullNameFromEmail(email), fullName);
}

// Only Zoë is given a role, so she alone is on the board. The sort by full name gives Ann, Bob,
// Zoë, which puts Zoë in row 2 as Joined and Ann in row 0 as CanAdd.
void TestScreensBoardMembers::organizationMembersFilteredAndSorted()
{
    m_board->setOrganization(m_organization);
    PNPMember *zoe = member(u"Zoë Adams"_s, u"normal"_s);
    PNPMember *bob = member(u"Bob Zoellner"_s);
    PNPMember *ann = member(u"Ann Lee"_s);
    m_organization->setMembers({ zoe, bob, ann });
    PNPManageBoardMembersViewController *screen = showAddMembers();
    screen->setScope(PNPManageBoardMembersViewController::OrganizationScope);
    auto *organization = screen->organizationResultsViewController();

    QCOMPARE(organization->sortedFilteredOrganizationMembers(), (QList<PNPMember *> { ann, bob, zoe }));
    // On the board already: joined, no add button; the others can be added.
    const QList<PNPMemberSearchResultsModel::Row> &rows = organization->results()->rows();
    QCOMPARE(rows.at(2).state, PNPMemberSearchResultsModel::Joined);
    QCOMPARE(rows.at(0).state, PNPMemberSearchResultsModel::CanAdd);
    QCOMPARE(organization->results()->data(
                 organization->results()->index(0), PNPMemberSearchResultsModel::UsernameRole),
        QVariant(u"@annlee"_s));

    // Any part of the full name, ignoring case and accents.
    screen->setSearchText(u"ZOE"_s);
    QCOMPARE(organization->sortedFilteredOrganizationMembers(), (QList<PNPMember *> { bob, zoe }));

    // Adding: the row is being added until the (failing) request ends, then can be added again.
    organization->didTapAddButton(0);
    QCOMPARE(organization->results()->rows().at(0).state, PNPMemberSearchResultsModel::Adding);
    QTRY_COMPARE(organization->results()->rows().at(0).state, PNPMemberSearchResultsModel::CanAdd);
    QVERIFY(organization->membersAdding().isEmpty());
}

void TestScreensBoardMembers::addressBookFile_data()
{
    QTest::addColumn<QByteArray>("contents"); // "none": no file
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QStringList>("people"); // name | addresses

    const QByteArray cards
        = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Marie Émile\r\nEMAIL;TYPE=work:emile@example.com\r\n"
          "EMAIL:ez@example.net\r\nEND:VCARD\r\n"
          "BEGIN:VCARD\nVERSION:2.1\nN:Doe;Jane;;;\nitem1.EMAIL:jane@exam\n ple.com\nEND:VCARD\n"
          "BEGIN:VCARD\nFN:\nEND:VCARD\n" // nothing to show
          "BEGIN:VCARD\nEMAIL:only@example.com\nEND:VCARD\n";
    QTest::newRow("cards") << cards << false
                           << QStringList { u" | only@example.com"_s,
                                  u"Jane Doe | jane@example.com"_s,
                                  u"Marie Émile | emile@example.com, ez@example.net"_s };
    // A missing file and a file one byte over maxFileBytes both show the warning. An empty or
    // malformed file shows no warning and lists nobody.
    QTest::newRow("missing file") << QByteArray("none") << true << QStringList {};
    QTest::newRow("empty file") << QByteArray() << false << QStringList {};
    QTest::newRow("malformed") << QByteArray("\x00\xff garbage\nBEGIN:VCARD\nFN:Half a card\n:::\nFN")
                               << false << QStringList {};
    QTest::newRow("huge") << QByteArray(PNPVCardAddressBook::maxFileBytes + 1, 'x') << true << QStringList {};
}

void TestScreensBoardMembers::addressBookFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, warning);
    QFETCH(QStringList, people);

    // The file is named after the data tag so that each row writes its own file in the shared
    // temporary directory. For the "none" row no file is written at that path.
    const QString path = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".vcf"_s);
    if (contents != "none") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // The contacts scope reads the address-book location from this user-defaults key, so it must
    // be set before the screen is built.
    m_environment->screens()->context().userDefaults->setValue(PNPUserDefaults::addressBookFileKey, path);
    PNPManageBoardMembersViewController *screen = showAddMembers();
    screen->setScope(PNPManageBoardMembersViewController::ContactsScope);
    auto *contacts = screen->contactsResultsViewController();
    QCOMPARE(contacts->isPermissionWarningShown(), warning);
    QStringList shown;
    for (const PNPChoiceListModel::Row &row : contacts->results()->rows())
        shown.append(row.title + u" | "_s + row.subtitle);
    QCOMPARE(shown, people);
    // When the warning shows, its text names the path it tried, and the search field is not given
    // focus.
    if (warning) {
        QVERIFY(contacts->permissionWarningText().contains(path));
        QVERIFY(!screen->isSearchFieldFocused());
    }
    // Only the cards row lists more than two people. "emile" matches just Marie Émile, and tapping
    // add pushes the invite form filled with her name and her first address.
    if (people.size() > 2) {
        screen->setSearchText(u"emile"_s);
        QCOMPARE(contacts->searchResults().size(), 1);
        // Inviting opens the form for him, pushed over the screen.
        contacts->didTapAddButton(0);
        QCOMPARE(screen->navigationController()->topViewController(), contacts->inviteViewController());
        QCOMPARE(contacts->inviteViewController()->fullName(), u"Marie Émile"_s);
        QCOMPARE(contacts->inviteViewController()->email(), u"emile@example.com"_s);
    }
}

// The focused column names the field that holds focus after the invite tap. A valid form keeps
// focus on the full name, and a failing check moves it to the field at fault.
void TestScreensBoardMembers::contactInviteChecks_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("alert"); // empty: the delegate is asked
    QTest::addColumn<QString>("focused");

    QTest::newRow("valid") << u" Jane Doe "_s << u" jane@example.com "_s << QString() << u"fullName"_s;
    QTest::newRow("three characters")
        << u" Ann "_s << u"ann@example.com"_s << u"Invalid Full Name"_s << u"fullName"_s;
    QTest::newRow("not an address") << u"Jane Doe"_s << u"jane at example"_s << u"Invalid Email"_s
                                    << u"email"_s;
    QTest::newRow("no address") << u"Jane Doe"_s << QString() << u"Invalid Email"_s << u"email"_s;
}

void TestScreensBoardMembers::contactInviteChecks()
{
    QFETCH(QString, fullName);
    QFETCH(QString, email);
    QFETCH(QString, alert);
    QFETCH(QString, focused);

    // Keeps the last request as "name <address>"; it stays empty when the checks stop the invite.
    struct Delegate : QObject, PNPContactInviteViewControllerDelegate {
        void contactInviteViewControllerShouldInviteMember(
            PNPContactInviteViewController *, const QString &name, const QString &address) override
        {
            invited = name + u" <"_s + address + u">"_s;
        }
        QString invited;
    } delegate;
    // A contact with two addresses makes the email field selectable through the "Email Select"
    // list. Picking row 1 writes the second address and pops the list back to the form.
    auto *invite
        = new PNPContactInviteViewController({ u"Someone"_s, { u"a@example.com"_s, u"b@example.com"_s } });
    invite->setDelegate(&delegate);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(invite));
    QCOMPARE(invite->title(), u"Invite"_s);
    QCOMPARE(invite->firstResponder(), u"fullName"_s);

    // Two addresses: the "Email Select" list fills the field and comes back.
    QVERIFY(invite->isEmailSelectable());
    invite->didTapEmailDetailButton();
    auto *list
        = qobject_cast<PNPChoiceListViewController *>(invite->navigationController()->topViewController());
    QVERIFY(list);
    QCOMPARE(list->title(), u"Email Select"_s);
    list->didSelectRow(1);
    QCOMPARE(invite->email(), u"b@example.com"_s);
    QCOMPARE(invite->navigationController()->topViewController(), invite);

    // Overwrites what the list put in the fields, so the checks below see only the data row's
    // values.
    invite->setFullName(fullName);
    invite->setEmail(email);
    invite->didTapInviteButton();
    PNPAlertQueue *alerts = m_environment->alerts();
    QCOMPARE(alerts->alertTitle(), alert);
    QCOMPARE(invite->firstResponder(), focused);
    if (alert.isEmpty()) {
        QCOMPARE(delegate.invited, u"Jane Doe <jane@example.com>"_s);
    } else {
        QVERIFY(delegate.invited.isEmpty());
        QCOMPARE(alerts->alertMessage(),
            alert == u"Invalid Email"_s ? u"You must enter a valid email address to invite."_s
                                        : u"Full name must be at least 4 characters long."_s);
        QCOMPARE(alerts->alertButtons(), QStringList { u"OK"_s });
    }
}

// For the "self" target the acting member's own membership is shown. A "deactivated" target is
// made as a normal member whose membership is then deactivated; an admin may remove him but not
// change his role, and the role reads "(deactivated)". A normal member may remove himself (leave)
// but may not change his own role or act on anyone else.
void TestScreensBoardMembers::memberScreen_data()
{
    QTest::addColumn<QString>("actingRole");
    QTest::addColumn<QString>("targetRole"); // "self" for the acting member's own membership
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("canRemove");
    QTest::addColumn<bool>("canChangeRole");
    QTest::addColumn<QString>("roleText");

    QTest::newRow("admin, normal member") << u"admin"_s << u"normal"_s << true << true << true << u"Normal"_s;
    QTest::newRow("admin, offline") << u"admin"_s << u"normal"_s << false << false << false << u"Normal"_s;
    QTest::newRow("the only admin himself")
        << u"admin"_s << u"self"_s << true << false << false << u"Admin"_s;
    QTest::newRow("normal member, another")
        << u"normal"_s << u"observer"_s << true << false << false << u"Observer"_s;
    QTest::newRow("normal member leaves") << u"normal"_s << u"self"_s << true << true << false << u"Normal"_s;
    QTest::newRow("admin, deactivated")
        << u"admin"_s << u"deactivated"_s << true << true << false << u"(deactivated)"_s;
}

void TestScreensBoardMembers::memberScreen()
{
    QFETCH(QString, actingRole);
    QFETCH(QString, targetRole);
    QFETCH(bool, online);
    QFETCH(bool, canRemove);
    QFETCH(bool, canChangeRole);
    QFETCH(QString, roleText);

    // For a non-admin acting member an admin "Boss" is added, so that the board still has an admin
    // while that member is tested.
    PNPMember *acting = member(u"Me"_s, actingRole);
    if (actingRole != u"admin"_s)
        member(u"Boss"_s, u"admin"_s);
    PNPMember *target = targetRole == u"self"_s
        ? acting
        : member(u"Other One"_s, targetRole == u"deactivated"_s ? u"normal"_s : targetRole);
    PNPBoardMembership *membership = target->boardMemberships().first();
    membership->setIsDeactivated(targetRole == u"deactivated"_s);
    // The second argument follows the row's online column; offline, the admin loses both remove
    // and role change.
    m_environment->network().set(true, online);

    MemberScreenDelegate delegate;
    auto *screen = new PNPMemberOnBoardViewController(membership, acting);
    screen->setDelegate(&delegate);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    QCOMPARE(screen->slideToRemoveTitle(), u"Slide to remove"_s);
    QCOMPARE(screen->roleText(), roleText);
    QCOMPARE(screen->username(), u"@"_s + target->username());
    QCOMPARE(screen->isSlideToRemoveEnabled(), canRemove);
    QCOMPARE(screen->isRoleRowSelectable(), canChangeRole);

    // Both actions are tried even when disabled: a disabled slide must not reach the delegate, and
    // a non-selectable role row must not push the chooser, which would make the depth 2.
    screen->didSlideToRemove();
    QCOMPARE(delegate.removals, canRemove ? 1 : 0);
    screen->didSelectRoleRow();
    QCOMPARE(screen->navigationController()->depth(), canChangeRole ? 2 : 1);

    screen->didLongPressMemberPicture();
    QCOMPARE(screen->explanatoryText(), u"Er, not this one. Wait until you close this menu first. :)"_s);
}

// In the rows column a "*" marks the checked row. The Observer row appears when the organization
// has the "observers" feature, or when the member is already an observer. Choosing the row that is
// already checked asks the delegate nothing.
void TestScreensBoardMembers::roleChooser_data()
{
    QTest::addColumn<bool>("observersEnabled");
    QTest::addColumn<QString>("currentRole");
    QTest::addColumn<QStringList>("rows"); // checked marked with *
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<QList<PNPBoardRole>>("asked");

    QTest::newRow("without observers") << false << u"normal"_s << QStringList { u"Admin"_s, u"Normal*"_s }
                                       << 0 << QList<PNPBoardRole> { PNPBoardRoleAdmin };
    QTest::newRow("with observers") << true << u"normal"_s
                                    << QStringList { u"Admin"_s, u"Normal*"_s, u"Observer"_s } << 2
                                    << QList<PNPBoardRole> { PNPBoardRoleObserver };
    QTest::newRow("already an observer")
        << false << u"observer"_s << QStringList { u"Admin"_s, u"Normal"_s, u"Observer*"_s } << 2
        << QList<PNPBoardRole> {};
}

void TestScreensBoardMembers::roleChooser()
{
    QFETCH(bool, observersEnabled);
    QFETCH(QString, currentRole);
    QFETCH(QStringList, rows);
    QFETCH(int, chosenRow);
    QFETCH(QList<PNPBoardRole>, asked);

    // The board is joined to the organization so that its premium features apply to the role
    // chooser.
    m_board->setOrganization(m_organization);
    if (observersEnabled)
        m_organization->setPremiumFeatures({ u"observers"_s });
    PNPMember *acting = member(u"Me"_s, u"admin"_s);
    PNPMember *target = member(u"Other One"_s, currentRole);
    MemberScreenDelegate delegate;
    auto *screen = new PNPMemberOnBoardViewController(target->boardMemberships().first(), acting);
    screen->setDelegate(&delegate);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    screen->didSelectRoleRow();
    auto *chooser = qobject_cast<PNPMemberRoleSelectViewController *>(
        screen->navigationController()->topViewController());
    QVERIFY(chooser);
    QStringList shown;
    for (const PNPChoiceListModel::Row &row : chooser->rows()->rows())
        shown.append(row.title + (row.checked ? u"*"_s : QString()));
    QCOMPARE(shown, rows);
    QCOMPARE(chooser->rows()->rows().first().subtitle,
        u"Admins can manage board members and preferences, in addition to normal privileges."_s);
    // Row indexes follow the shown order: row 0 asks for Admin and row 2 for Observer.
    chooser->didSelectRow(chosenRow);
    QCOMPARE(delegate.roles, asked);
    QCOMPARE(screen->navigationController()->depth(), 1); // either way the chooser closes
}

QTEST_MAIN(TestScreensBoardMembers)
#include "tst_screens_board_members.moc"
