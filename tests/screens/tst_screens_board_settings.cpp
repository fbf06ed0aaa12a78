// The board settings without a service: what each member may change by role and connectivity, what the
// choosers offer and check, the cascades a choice sets off, editing names, and saving and archiving that
// fail (the site answers nothing): changes stay, archiving is undone.
#include "PNPBoard.h"
#include "PNPBoardLabels.h"
#include "PNPBoardMembership.h"
#include "PNPBoardSettingsViewController.h"
#include "PNPChoiceListViewController.h"
#include "PNPCreateBoardViewController.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPOrganizationMembership.h"
#include "PNPReasonableNavigationController.h"
#include "PNPWindowPresenter.h"
#include "ScreenTestEnvironment.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// The levels a chooser offers, in order, and the one checked.
QList<quint32> levels(const QList<PNPPermissionChoice> &choices)
{
    QList<quint32> offered;
    for (const PNPPermissionChoice &choice : choices)
        offered.append(choice.permissionLevel());
    return offered;
}
} // namespace

class TestScreensBoardSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void capabilities_data();
    void capabilities();
    void audienceChoices_data();
    void audienceChoices();
    void visibilityChoicesAndCascade();
    void organizationChooserCascades();
    void choosingTheCurrentValueChangesNothing();
    void nameEditing_data();
    void nameEditing();
    void labelNames();
    void failedArchiveIsUndone();
    void newBoardOrganizationChooser();

private:
    // A member of the board "Plans" in the role ("admin", "normal", "observer"); with `inOrganization` the
    // board belongs to "Acme", which lets its members make boards of every visibility.
    void makeBoard(const QString &role, bool inOrganization, bool observersEnabled = false);
    PNPBoardSettingsViewController *showSettings();
    PNPChoiceListViewController *openChooser(int section, int row);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
    PNPBoard *m_board = nullptr;
    PNPOrganization *m_organization = nullptr;
    PNPBoardSettingsViewController *m_settings = nullptr;
};

void TestScreensBoardSettings::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
}

void TestScreensBoardSettings::cleanup()
{
    m_settings = nullptr;
    m_environment.reset();
}

// Each call inserts a fresh member, organization, board and membership into the current context,
// so it must run once per test, after init() has built the environment.
void TestScreensBoardSettings::makeBoard(const QString &role, bool inOrganization, bool observersEnabled)
{
    m_member = store()->insert<PNPMember>();
    m_member->setIdentifier(u"me"_s);
    m_organization = store()->insert<PNPOrganization>();
    m_organization->setIdentifier(u"acme"_s);
    m_organization->setDisplayName(u"Acme"_s);
    // Acme's three board-visibility restrictions are all set to "org". newBoardOrganizationChooser
    // later tightens the public one to "admin" so that an organization is offered but a visibility
    // falls back.
    m_organization->setPrefsBoardVisibilityRestrictPrivate(u"org"_s);
    m_organization->setPrefsBoardVisibilityRestrictOrg(u"org"_s);
    m_organization->setPrefsBoardVisibilityRestrictPublic(u"org"_s);
    // The observers premium feature is what audienceChoices expects to add level 3 to the
    // commenting and voting offers.
    if (observersEnabled)
        m_organization->setPremiumFeatures({ u"observers"_s });
    // The member belongs to Acme in every case. Only the board's own organization depends on
    // `inOrganization`, which is what tells "organization board" rows from "personal board" rows.
    m_member->setOrganizations({ m_organization });
    m_board = store()->insert<PNPBoard>();
    m_board->setIdentifier(u"board"_s);
    m_board->setName(u"Plans"_s);
    // The defaults come before the organization is attached. capabilities relies on them for the
    // permission texts Private, Members, Members, Members.
    m_board->setDefaults();
    if (inOrganization)
        m_board->setOrganization(m_organization);
    auto *membership = store()->insert<PNPBoardMembership>();
    membership->setIdentifier(u"m1"_s);
    // The role string is the only input that separates admin, normal and observer in capabilities.
    membership->setMemberType(role);
    membership->setMember(m_member);
    membership->setBoard(m_board);
}

// The settings screen is made the root of a navigation controller so that didSelectRow has
// somewhere to push choosers. A depth of 1 then means only the settings screen is showing, and 2
// means a chooser is open.
PNPBoardSettingsViewController *TestScreensBoardSettings::showSettings()
{
    m_settings = new PNPBoardSettingsViewController(m_board, m_member);
    m_environment->presenter()->setRootNavigationController(
        new PNPReasonableNavigationController(m_settings));
    return m_settings;
}

// The qobject_cast yields null when the row pushed nothing, or pushed something other than a
// chooser. audienceChoices guards against that with QVERIFY before using the result.
PNPChoiceListViewController *TestScreensBoardSettings::openChooser(int section, int row)
{
    m_settings->didSelectRow(section, row);
    return qobject_cast<PNPChoiceListViewController *>(
        m_settings->navigationController()->topViewController());
}

// The nine flags are in the same order as the `actual` list built in capabilities(). The table
// pairs each role with organization membership and connectivity.
void TestScreensBoardSettings::capabilities_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("inOrganization");
    QTest::addColumn<bool>("online");
    // name, organization, visibility, commenting, voting, inviting, self-join, label names, archive
    QTest::addColumn<QList<bool>>("capabilities");

    // Nine falses, matching the nine capabilities. This is the expectation for every offline row
    // and for an observer.
    const QList<bool> nothing(9, false);
    QTest::newRow("admin, organization board") << u"admin"_s << true << true << QList<bool>(9, true);
    // A personal board loses only the seventh flag, self-join. Every other admin capability stays.
    QTest::newRow("admin, personal board")
        << u"admin"_s << false << true
        << QList<bool> { true, true, true, true, true, true, false, true, true };
    QTest::newRow("admin, offline") << u"admin"_s << true << false << nothing;
    QTest::newRow("normal member: label names only")
        << u"normal"_s << true << true
        << QList<bool> { false, false, false, false, false, false, false, true, false };
    QTest::newRow("normal member, offline") << u"normal"_s << true << false << nothing;
    QTest::newRow("observer") << u"observer"_s << true << true << nothing;
}

void TestScreensBoardSettings::capabilities()
{
    QFETCH(QString, role);
    QFETCH(bool, inOrganization);
    QFETCH(bool, online);
    QFETCH(QList<bool>, capabilities);

    makeBoard(role, inOrganization);
    // The second argument carries the row's connectivity. It is set before the screen is made, so
    // the screen starts in that state.
    m_environment->network().set(true, online);
    showSettings();
    const QList<bool> actual { m_settings->canChangeBoardName(), m_settings->canChangeOrganization(),
        m_settings->canChangeVisibility(), m_settings->canChangePermissionCommenting(),
        m_settings->canChangePermissionVoting(), m_settings->canChangePermissionInviting(),
        m_settings->canChangeOrgSelfJoin(), m_settings->canChangeLabelNames(),
        m_settings->isArchiveEnabled() };
    QCOMPARE(actual, capabilities);
    // mid(2, 4) takes the visibility, commenting, voting and inviting flags, which must equal the
    // per-row editable list of the permissions section.
    QCOMPARE(m_settings->permissionsEditable(), capabilities.mid(2, 4));
    // Every row shows, editable or not; a row that cannot change opens nothing.
    QCOMPARE(m_settings->permissionTexts(),
        (QStringList { u"Private"_s, u"Members"_s, u"Members"_s, u"Members"_s }));
    // Row 1 is commenting. A chooser is pushed, making the depth 2, only when that row's flag
    // (index 3) is true. For example, for a normal member it is false and the depth stays 1.
    m_settings->didSelectRow(PNPBoardSettingsViewController::PermissionsSection, 1);
    QCOMPARE(m_settings->navigationController()->depth(), capabilities.at(3) ? 2 : 1);

    // Connectivity coming back gives the admin his rows again.
    if (!online) {
        // Restoring connectivity is checked through the name capability alone: true only for the
        // admin.
        m_environment->network().set(true, true);
        QCOMPARE(m_settings->canChangeBoardName(), role == u"admin"_s);
    }
}

// `offered` is the ordered list of permission levels the commenting and voting choosers must show
// for a given visibility, organization, observer feature and current value.
void TestScreensBoardSettings::audienceChoices_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<bool>("inOrganization");
    QTest::addColumn<bool>("observersEnabled");
    QTest::addColumn<QString>("commenting");
    QTest::addColumn<QList<quint32>>("offered");

    QTest::newRow("private: never organization or public")
        << u"private"_s << true << false << u"members"_s << QList<quint32> { 0, 2 };
    QTest::newRow("private with observers")
        << u"private"_s << true << true << u"members"_s << QList<quint32> { 0, 2, 3 };
    // The observers feature is off here, yet level 3 is still expected. This is because it is the
    // value already chosen.
    QTest::newRow("observers already chosen")
        << u"private"_s << true << false << u"observers"_s << QList<quint32> { 0, 2, 3 };
    QTest::newRow("organization board")
        << u"org"_s << true << false << u"members"_s << QList<quint32> { 0, 2, 4 };
    QTest::newRow("public organization board")
        << u"public"_s << true << true << u"members"_s << QList<quint32> { 0, 2, 3, 4, 5 };
    // A board with no organization is not offered level 4.
    QTest::newRow("public personal board")
        << u"public"_s << false << false << u"public"_s << QList<quint32> { 0, 2, 5 };
}

void TestScreensBoardSettings::audienceChoices()
{
    QFETCH(QString, visibility);
    QFETCH(bool, inOrganization);
    QFETCH(bool, observersEnabled);
    QFETCH(QString, commenting);
    QFETCH(QList<quint32>, offered);

    makeBoard(u"admin"_s, inOrganization, observersEnabled);
    // Comments and voting get the same value, so both choosers are expected to check the same row.
    m_board->setPrefsPermissionLevel(visibility);
    m_board->setPrefsComments(commenting);
    m_board->setPrefsVoting(commenting);
    showSettings();

    // Row 1 of the permissions section opens commenting and row 2 opens voting. Each pass opens a
    // chooser and closes it again.
    for (const int row : { 1, 2 }) {
        PNPChoiceListViewController *chooser
            = openChooser(PNPBoardSettingsViewController::PermissionsSection, row);
        QVERIFY(chooser);
        QCOMPARE(chooser->title(), row == 1 ? u"Commenting"_s : u"Voting"_s);
        QCOMPARE(levels(m_settings->subordinateChoices()), offered);
        const QList<PNPChoiceListModel::Row> &rows = chooser->rows()->rows();
        // The checked row is the position of the current level among the offered ones. For
        // example, "observers" in {0, 2, 3} gives index 2.
        const qsizetype checked = offered.indexOf(PNPBoard::getPermissionLevel(commenting));
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).checked, i == checked);
        QCOMPARE(rows.first().title, u"Disabled"_s);
        QCOMPARE(rows.first().subtitle,
            row == 1 ? u"No one will be allowed to comment."_s : u"No one will be allowed to vote."_s);
        // Where level 4 is offered, its subtitle names the board's organization, Acme.
        if (offered.contains(4))
            QCOMPARE(rows.at(offered.indexOf(4)).subtitle,
                row == 1 ? u"Any members of Acme or the board will be able to comment."_s
                         : u"Any members of Acme or the board will be able to vote."_s);
        // Picking the checked row must pop the chooser. Without that, the next pass would find
        // this chooser on top instead of a new one.
        chooser->didSelectRow(int(checked)); // the current value: closes, changes nothing
        QCOMPARE(m_settings->navigationController()->depth(), 1);
    }

    // Adding members: admins or members, never wider than the board.
    openChooser(PNPBoardSettingsViewController::PermissionsSection, 3);
    QCOMPARE(levels(m_settings->subordinateChoices()), (QList<quint32> { 1, 2 }));
    QCOMPARE(
        m_settings->subordinateChoices().first().subtitle(), u"Only board admins can add new members."_s);
    // The settings screen reports which board key the open chooser edits, here the inviting level.
    QCOMPARE(m_settings->subordinateBoardKey(), u"invitingPermissionLevel"_s);
}

void TestScreensBoardSettings::visibilityChoicesAndCascade()
{
    makeBoard(u"admin"_s, true);
    // The board starts public, with audiences wider than members and self-join on, so a move to
    // private has something to narrow.
    m_board->setPrefsPermissionLevel(u"public"_s);
    m_board->setPrefsComments(u"public"_s);
    m_board->setPrefsVoting(u"org"_s);
    m_board->setPrefsInvitations(u"members"_s);
    m_board->setAllowsOrgSelfJoin(true);
    showSettings();

    PNPChoiceListViewController *chooser = openChooser(PNPBoardSettingsViewController::PermissionsSection, 0);
    QCOMPARE(chooser->title(), u"Visibility"_s);
    QCOMPARE(levels(m_settings->subordinateChoices()), (QList<quint32> { 3, 4, 5 }));
    const QList<PNPChoiceListModel::Row> &rows = chooser->rows()->rows();
    QCOMPARE(rows.at(0).title, u"Private"_s);
    QCOMPARE(rows.at(0).subtitle, u"Only members of the board will be able to view it."_s);
    QCOMPARE(rows.at(0).imageName, u"private-color.png"_s);
    // Row 2, the last of the three offered visibilities, is checked because the board is public.
    QVERIFY(rows.at(2).checked);

    // Narrowing to private narrows every audience before the save; the save fails and the change stays.
    chooser->didSelectRow(0);
    QCOMPARE(m_settings->navigationController()->depth(), 1);
    // These checks run before the save can have failed. They show that the cascade applies to the
    // board right away.
    QCOMPARE(m_board->visibilityPermissionLevel(), PNPPermissionLevelObservers);
    QCOMPARE(m_board->prefsComments(), u"members"_s);
    QCOMPARE(m_board->prefsVoting(), u"members"_s);
    QCOMPARE(m_board->prefsInvitations(), u"members"_s);
    QVERIFY(!m_board->allowsOrgSelfJoin());
    // QTRY_VERIFY waits for the save to fail. The checks after it show the local change is not
    // rolled back.
    QTRY_VERIFY(m_settings->isErrorViewShown());
    QCOMPARE(m_board->visibilityPermissionLevel(), PNPPermissionLevelObservers);
    QCOMPARE(m_settings->permissionTexts().first(), u"Private"_s);
}

void TestScreensBoardSettings::organizationChooserCascades()
{
    makeBoard(u"admin"_s, true);
    // A second organization with no visibility restriction set. It is expected to be left out of
    // the organization choices.
    auto *forbidding = store()->insert<PNPOrganization>();
    forbidding->setIdentifier(u"closed"_s);
    forbidding->setDisplayName(u"Closed Shop"_s); // no restriction loaded: no boards may be added there
    auto *guild = store()->insert<PNPOrganization>();
    guild->setIdentifier(u"guild"_s);
    guild->setDisplayName(u"Guild"_s);
    guild->setName(u"guild"_s);
    guild->setPrefsBoardVisibilityRestrictPrivate(u"org"_s);
    m_organization->setName(u"acme"_s);
    forbidding->setName(u"closed"_s);
    // Member order is Acme, Closed Shop, Guild. The expected choices keep that order with Closed
    // Shop dropped.
    m_member->setOrganizations({ m_organization, forbidding, guild });
    m_board->setPrefsPermissionLevel(u"org"_s);
    m_board->setAllowsOrgSelfJoin(true);
    m_board->setPrefsVoting(u"org"_s);
    showSettings();

    // The cached list holds only organizations the member may move the board into, so its index
    // plus one gives the chooser row after "(none)".
    QCOMPARE(m_settings->cachedPossibleOrganizations(), (QList<PNPOrganization *> { m_organization, guild }));
    PNPChoiceListViewController *chooser = openChooser(PNPBoardSettingsViewController::NameSection, 1);
    QCOMPARE(chooser->title(), u"Organization"_s);
    QStringList titles;
    for (const PNPChoiceListModel::Row &row : chooser->rows()->rows())
        titles.append(row.title + (row.checked ? u" ✓"_s : QString()));
    QCOMPARE(titles, (QStringList { u"(none)"_s, u"Acme ✓"_s, u"Guild"_s }));

    // Row 2 is the guild, where only private boards may be made: the board becomes private and voting by
    // organization members narrows to members.
    chooser->didSelectRow(2);
    QCOMPARE(m_board->organization(), guild);
    QCOMPARE(m_board->visibilityPermissionLevel(), PNPPermissionLevelObservers);
    QCOMPARE(m_board->prefsVoting(), u"members"_s);
    QVERIFY(!m_board->allowsOrgSelfJoin()); // a private board has no self-join
    QCOMPARE(m_settings->organizationName(), u"Guild"_s);

    // Out of every organization.
    m_board->setAllowsOrgSelfJoin(true);
    openChooser(PNPBoardSettingsViewController::NameSection, 1)->didSelectRow(0);
    QCOMPARE(m_board->organization(), nullptr);
    QVERIFY(!m_board->allowsOrgSelfJoin());
    QCOMPARE(m_settings->organizationName(), u"(none)"_s);
}

void TestScreensBoardSettings::choosingTheCurrentValueChangesNothing()
{
    makeBoard(u"admin"_s, true);
    showSettings();
    // Row 2 opens voting. Row 1 of that chooser is "members", which setDefaults already gives.
    openChooser(PNPBoardSettingsViewController::PermissionsSection, 2)->didSelectRow(1); // members: current
    QCOMPARE(m_settings->navigationController()->depth(), 1);
    QCOMPARE(m_board->prefsVoting(), u"members"_s);
    // The wait gives a save the time to fail. With the site answering nothing, a missing error
    // view is how the test sees that no save was made.
    QTest::qWait(50);
    QVERIFY(!m_settings->isErrorViewShown()); // nothing was sent
}

// `sent` tells whether a save is expected. Only then does the test wait for the error view, since
// a save always fails here.
void TestScreensBoardSettings::nameEditing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sent");

    QTest::newRow("trimmed") << u"  Roadmap \n"_s << u"Roadmap"_s << true;
    QTest::newRow("blank is ignored") << u"   "_s << u"Plans"_s << false;
    // Trimming " Plans" gives the current name, so nothing is saved.
    QTest::newRow("unchanged is ignored") << u" Plans"_s << u"Plans"_s << false;
}

void TestScreensBoardSettings::nameEditing()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, sent);

    makeBoard(u"admin"_s, false);
    showSettings();
    // Row 0 of the name section puts focus in the "name" field before the edit ends.
    m_settings->didSelectRow(PNPBoardSettingsViewController::NameSection, 0);
    QCOMPARE(m_settings->focusedField(), u"name"_s);
    m_settings->didEndEditingName(typed);
    QCOMPARE(m_board->name(), name);
    QCOMPARE(m_settings->boardName(), name);
    if (sent)
        QTRY_VERIFY(m_settings->isErrorViewShown());
}

void TestScreensBoardSettings::labelNames()
{
    // A normal member is used because the capabilities table shows label names are the one thing
    // such a member may change.
    makeBoard(u"normal"_s, true);
    auto *labels = store()->insert<PNPBoardLabels>();
    labels->setRedName(u"Urgent"_s);
    m_board->setBoardLabels(labels);
    showSettings();
    // The list has six entries in a fixed order. Red is at index 3 and blue at index 5, as the
    // edits below show.
    QCOMPARE(m_settings->labelNames(), (QStringList { {}, {}, {}, u"Urgent"_s, {}, {} }));

    m_settings->didSelectRow(PNPBoardSettingsViewController::LabelNamesSection, 5);
    QCOMPARE(m_settings->focusedField(), u"label5"_s);
    // The typed name is trimmed before it is stored on the blue label.
    m_settings->didEndEditingLabelName(5, u"  Later  "_s);
    QCOMPARE(labels->blueName(), u"Later"_s);
    // An empty name clears the label's name.
    m_settings->didEndEditingLabelName(3, u" "_s);
    QCOMPARE(labels->redName(), QString());
    QCOMPARE(m_settings->labelNames(), (QStringList { {}, {}, {}, {}, {}, u"Later"_s }));
}

// Archiving is applied at once and the archive button is disabled while it is pending. After the
// failure shows, both are reversed.
void TestScreensBoardSettings::failedArchiveIsUndone()
{
    makeBoard(u"admin"_s, false);
    showSettings();
    m_settings->didTapArchiveButton();
    QVERIFY(m_board->isArchived());
    QVERIFY(!m_settings->isArchiveEnabled());
    QTRY_VERIFY(m_settings->isErrorViewShown());
    QVERIFY(!m_board->isArchived());
    QVERIFY(m_settings->isArchiveEnabled());
}

void TestScreensBoardSettings::newBoardOrganizationChooser()
{
    makeBoard(u"admin"_s, false);
    auto *closed = store()->insert<PNPOrganization>();
    closed->setIdentifier(u"closed"_s);
    closed->setName(u"closed"_s);
    closed->setDisplayName(u"Closed Shop"_s); // no restrictions loaded: no boards may be added there
    m_organization->setName(u"acme"_s);
    m_organization->setPrefsBoardVisibilityRestrictPublic(u"admin"_s); // members may not make public boards
    m_member->setOrganizations({ m_organization, closed });
    // The create-board form is given a null second argument and made root, like the settings
    // screen.
    auto *form = new PNPCreateBoardViewController(m_member, nullptr);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(form));

    // The organization the member may not add boards to is not offered; a row picks what it shows.
    QCOMPARE(form->organizationTitles(), (QStringList { u"(none)"_s, u"Acme"_s }));
    QVERIFY(form->isOrganizationChoosable());
    // The form starts private, the observers level, before any organization is picked.
    QCOMPARE(form->visibility(), int(PNPPermissionLevelObservers));
    form->selectOrganizationRow(1);
    QCOMPARE(form->organization(), m_organization);
    QCOMPARE(form->organizationIndex(), 1);
    QCOMPARE(form->visibility(), int(PNPPermissionLevelObservers)); // still permitted: kept
    // Organization visibility is allowed here because the board is now in Acme.
    form->setVisibility(PNPPermissionLevelOrg);
    QCOMPARE(form->visibility(), int(PNPPermissionLevelOrg));
    // Without an organization an organization-visible board is not permitted: private instead.
    form->selectOrganizationRow(0);
    QCOMPARE(form->organization(), nullptr);
    QCOMPARE(form->visibility(), int(PNPPermissionLevelObservers));
    QCOMPARE(form->organizationName(), u"(none)"_s);
    // Row 2 is out of range for the two titles. The choice is left as it was: no organization.
    form->selectOrganizationRow(2); // no such row
    QCOMPARE(form->organization(), nullptr);
}

QTEST_MAIN(TestScreensBoardSettings)
#include "tst_screens_board_settings.moc"
