/*
 * Exercises the permission rules of boards, members, memberships and organizations. The rules
 * covered are permission and visibility strings, a member's level on a board by role and
 * organization standing, and who may comment, vote, invite, edit or manage memberships. They also
 * include the cascades that narrow preferences after a visibility or organization change, plus a
 * member's board, list and notification queries. Private helpers build members, board memberships,
 * organizations and cards inside a fresh RulesTestStore per test. Levels run from 0 (disabled)
 * through 1 admins, 2 members, 3 observers and 4 org to 5 public, so a smaller nonzero number
 * means a narrower group. Many expectations are written as comparisons of these numbers.
 */
#include "RulesTestStore.h"

#include "PNPInternalInconsistencyException.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Levels = QList<PNPPermissionLevel>;

class RulesPermissionsTest : public QObject {
    Q_OBJECT

private:
    // Owned store. init recreates it and cleanup drops it, so objects never carry over between
    // tests or data rows.
    std::unique_ptr<RulesTestStore> m_store;

    // The full name defaults to the identifier. Only membershipOrder passes real names, to check
    // name sorting.
    PNPMember *member(const QString &id, const QString &fullName = {})
    {
        PNPMember *m = m_store->make<PNPMember>(id);
        m->setFullName(fullName.isNull() ? id : fullName);
        return m;
    }

    // The membership identifier is "bm-" plus the member's identifier, so calling join twice for
    // one member would repeat it. The "duplicate" row therefore builds its second membership by
    // hand. join also sets setIdMember and adds the member to the board's members, so later tests
    // can rely on those fields.
    PNPBoardMembership *join(PNPBoard *board, PNPMember *member, const QString &memberType)
    {
        PNPBoardMembership *membership = m_store->make<PNPBoardMembership>(u"bm-"_s + member->identifier());
        membership->setBoard(board);
        membership->setMember(member);
        membership->setIdMember(member->identifier());
        // An empty or null memberType is left unset. The "absent" row of roles depends on this to
        // see the default role.
        if (!memberType.isEmpty())
            membership->setMemberType(memberType);
        board->addMembersObject(member);
        return membership;
    }

    // With an empty list, premium features stay unset. Tests use such an organization as the
    // plain, non-premium case.
    PNPOrganization *organization(const QStringList &premiumFeatures)
    {
        PNPOrganization *org = m_store->make<PNPOrganization>(u"org"_s);
        org->setName(u"org"_s);
        if (!premiumFeatures.isEmpty())
            org->setPremiumFeatures(QVariantList(premiumFeatures.begin(), premiumFeatures.end()));
        return org;
    }

    // Every organization member is linked to the organization. Only admins also get an
    // organization membership record of type "admin", so a plain member has no membership record
    // at all.
    void makeOrganizationMember(PNPOrganization *org, PNPMember *member, bool admin)
    {
        member->addOrganizationsObject(org);
        if (admin) {
            PNPOrganizationMembership *membership
                = m_store->make<PNPOrganizationMembership>(u"om-"_s + member->identifier());
            membership->setOrganization(org);
            membership->setMember(member);
            membership->setMemberType(u"admin"_s);
        }
    }

    // The list and card identifiers are fixed, so each test calls this at most once. The card
    // reaches the board only through its list.
    PNPCard *cardOn(PNPBoard *board)
    {
        PNPList *list = m_store->make<PNPList>(u"list"_s);
        list->setBoard(board);
        PNPCard *card = m_store->make<PNPCard>(u"card"_s);
        card->setList(list);
        return card;
    }

private slots:
    void init() { m_store = std::make_unique<RulesTestStore>(); }
    void cleanup() { m_store.reset(); }

    // Each row checks both directions between a level and its setting string, along with both
    // readable texts.
    void permissionLevelTexts_data()
    {
        QTest::addColumn<quint32>("level");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("longText");
        QTest::newRow("0") << 0u << u"disabled"_s << u"Disabled"_s << u"Disabled"_s;
        QTest::newRow("1") << 1u << u"admins"_s << u"Admins"_s << u"Board Admins"_s;
        QTest::newRow("2") << 2u << u"members"_s << u"Members"_s << u"Board Members"_s;
        QTest::newRow("3") << 3u << u"observers"_s << u"Observers"_s << u"Board Members and Observers"_s;
        QTest::newRow("4") << 4u << u"org"_s << u"Organization"_s << u"Organization Members"_s;
        QTest::newRow("5") << 5u << u"public"_s << u"Public"_s << u"Public"_s;
    }
    void permissionLevelTexts()
    {
        QFETCH(quint32, level);
        QFETCH(QString, setting);
        QFETCH(QString, shortText);
        QFETCH(QString, longText);
        QCOMPARE(PNPBoard::settingForPermissionLevel(level), setting);
        QCOMPARE(quint32(PNPBoard::getPermissionLevel(setting)), level);
        QCOMPARE(PNPBoard::humanReadableShortStringForPermissionLevel(level), shortText);
        QCOMPARE(PNPBoard::humanReadableLongStringForPermissionLevel(level), longText);
    }

    // Out of range, the permission texts return null strings. The visibility texts throw instead
    // for any level other than 3, 4 or 5, including 0 and 2, which are valid permission levels.
    void textsOutsideTheScale()
    {
        QVERIFY(PNPBoard::humanReadableShortStringForPermissionLevel(6).isNull());
        QVERIFY(PNPBoard::humanReadableLongStringForPermissionLevel(6).isNull());
        QVERIFY_THROWS_EXCEPTION(
            PNPInternalInconsistencyException, PNPBoard::humanReadableShortStringForVisibility(2));
        QVERIFY_THROWS_EXCEPTION(
            PNPInternalInconsistencyException, PNPBoard::humanReadableLongStringForVisibility(6));
        QVERIFY_THROWS_EXCEPTION(
            PNPInternalInconsistencyException, PNPBoard::humanReadableDescriptionForVisibility(0));
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        try {
            // Visibility 2 must throw, with the message checked below. QFAIL is reached only if no
            // exception is thrown.
            board->setVisibilityPermissionLevel(2);
            QFAIL("setting visibility 2 must fail");
        } catch (const PNPInternalInconsistencyException &e) {
            QCOMPARE(e.message(), u"invalid permission level"_s);
        }
    }

    void visibilityTexts_data()
    {
        QTest::addColumn<quint32>("visibility");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::newRow("private") << 3u << u"private"_s << u"Private"_s
                                 << u"Only members of the board will be able to view it."_s;
        QTest::newRow("org") << 4u << u"org"_s << u"Organization"_s
                             << u"Any members of the board or its organization will be able to view it."_s;
        QTest::newRow("public") << 5u << u"public"_s << u"Public"_s
                                << u"Anyone will be able to view the board."_s;
    }
    // Short and long visibility texts are the same for every visibility. Setting a visibility
    // stores its setting string in prefsPermissionLevel.
    void visibilityTexts()
    {
        QFETCH(quint32, visibility);
        QFETCH(QString, setting);
        QFETCH(QString, text);
        QFETCH(QString, description);
        QCOMPARE(PNPBoard::humanReadableShortStringForVisibility(visibility), text);
        QCOMPARE(PNPBoard::humanReadableLongStringForVisibility(visibility), text);
        QCOMPARE(PNPBoard::humanReadableDescriptionForVisibility(visibility), description);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        board->setVisibilityPermissionLevel(visibility);
        QCOMPARE(board->prefsPermissionLevel(), setting);
        QCOMPARE(quint32(board->visibilityPermissionLevel()), visibility);
    }

    // Unknown strings read as the narrowest value: disabled for commenting, and observers
    // (private) for visibility. Each unknown string also adds a message to the reports.
    void unexpectedPreferenceStringsAreReportedAndSafe()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        CrashReports reports;
        board->setPrefsComments(u"everyone"_s);
        board->setPrefsPermissionLevel(u"secret"_s);
        QCOMPARE(board->commentingPermissionLevel(), PNPPermissionLevelDisabled);
        QCOMPARE(board->visibilityPermissionLevel(), PNPPermissionLevelObservers);
        QVERIFY(reports.contains(u"'everyone' is not a valid permission"_s));
        QVERIFY(reports.contains(u"'secret' is not a valid visibility"_s));

        // Preferences that were never sent read as the narrowest value without a report.
        PNPBoard *fresh = m_store->make<PNPBoard>(u"fresh"_s);
        // The message count is taken before reading the fresh board, so the comparison shows that
        // reading unset preferences adds no report.
        const qsizetype reported = reports.messages().size();
        QCOMPARE(fresh->votingPermissionLevel(), PNPPermissionLevelDisabled);
        QCOMPARE(fresh->visibilityPermissionLevel(), PNPPermissionLevelObservers);
        QCOMPARE(reports.messages().size(), reported);
    }

    // Level on a board by role (membership memberType) and relation to the board's organization.
    void levelOnBoard_data()
    {
        QTest::addColumn<QString>("role"); // "" no membership, "duplicate" two normal memberships
        QTest::addColumn<QString>("organization"); // none, outsider, member, superAdmin, plainAdmin
        QTest::addColumn<int>("level");
        // In every row, a board admin is at level 1. Without a membership, an organization member
        // gets 4 and anyone else 5. An organization admin gets 1 only when the organization has
        // premium features; a plain organization admin gains nothing over a member. An unknown
        // role reads as normal (2), and two normal memberships for one member give the same level
        // as having none.
        const QList<std::tuple<QString, QString, int>> rows {
            { u""_s, u"none"_s, 5 },
            { u""_s, u"outsider"_s, 5 },
            { u""_s, u"member"_s, 4 },
            { u""_s, u"superAdmin"_s, 1 },
            { u""_s, u"plainAdmin"_s, 4 },
            { u"normal"_s, u"none"_s, 2 },
            { u"normal"_s, u"member"_s, 2 },
            { u"normal"_s, u"superAdmin"_s, 1 },
            { u"normal"_s, u"plainAdmin"_s, 2 },
            { u"admin"_s, u"none"_s, 1 },
            { u"admin"_s, u"outsider"_s, 1 },
            { u"admin"_s, u"member"_s, 1 },
            { u"observer"_s, u"none"_s, 3 },
            { u"observer"_s, u"member"_s, 3 },
            { u"observer"_s, u"superAdmin"_s, 1 },
            { u"unknownRole"_s, u"none"_s, 2 },
            { u"duplicate"_s, u"none"_s, 5 },
            { u"duplicate"_s, u"member"_s, 4 },
        };
        // An empty role is written as "none", so row names read role/organization, such as
        // "none/member".
        for (const auto &[role, org, level] : rows)
            QTest::addRow("%s/%s", qPrintable(role.isEmpty() ? u"none"_s : role), qPrintable(org))
                << role << org << level;
    }
    void levelOnBoard()
    {
        QFETCH(QString, role);
        QFETCH(QString, organization);
        QFETCH(int, level);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPMember *me = member(u"me"_s);
        // "none" leaves the board without an organization. "outsider" attaches one but does not
        // join the member to it.
        if (organization != u"none") {
            PNPOrganization *org = this->organization(
                organization == u"superAdmin" ? QStringList { u"goldMembers"_s } : QStringList {});
            board->setOrganization(org);
            if (organization != u"outsider")
                makeOrganizationMember(org, me, organization.endsWith(u"Admin"));
        }
        if (role == u"duplicate") {
            join(board, me, u"normal"_s);
            // The second membership gets a different identifier and is not added through
            // addMembersObject, so the member appears once in the board's members.
            PNPBoardMembership *second = m_store->make<PNPBoardMembership>(u"bm-second"_s);
            second->setBoard(board);
            second->setMember(me);
            second->setMemberType(u"normal"_s);
        } else if (!role.isEmpty()) {
            join(board, me, role);
        }
        QCOMPARE(int(me->permissionLevelOnBoard(board)), level);
        // Admin status must match level 1, and editability must match levels below 3 (admins and
        // normal members). Level 0 does not occur in the table.
        QCOMPARE(me->isAdminOfBoard(board), level == 1);
        QCOMPARE(board->isEditableByMember(me), level < 3);
        // The rules read the store, so they hold the same after a save.
        QVERIFY(m_store->context()->save());
        QCOMPARE(int(me->permissionLevelOnBoard(board)), level);
    }

    // Who may comment, vote and invite, by the board's preference and the member's standing.
    void preferenceMatrix_data()
    {
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QString>("allowed"); // for admin, normal, observer, organization member, outsider
        // Each character stands for one member, in the order of the members list below, and 'Y'
        // means allowed. The preference acts as a threshold: "members" (2) allows the admin (1)
        // and the normal member (2), but not the observer (3).
        QTest::newRow("disabled") << u"disabled"_s << u"-----"_s;
        QTest::newRow("admins") << u"admins"_s << u"Y----"_s;
        QTest::newRow("members") << u"members"_s << u"YY---"_s;
        QTest::newRow("observers") << u"observers"_s << u"YYY--"_s;
        QTest::newRow("org") << u"org"_s << u"YYYY-"_s;
        QTest::newRow("public") << u"public"_s << u"YYYYY"_s;
        QTest::newRow("unknown string") << u"everybody"_s << u"-----"_s;
        QTest::newRow("absent") << QString() << u"-----"_s;
    }
    void preferenceMatrix()
    {
        QFETCH(QString, preference);
        QFETCH(QString, allowed);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        // The "observers" feature is given to the board's organization because
        // organizationProperties shows that such an organization enables the board's observer
        // role.
        PNPOrganization *org = organization({ u"observers"_s });
        board->setOrganization(org);
        // The same string goes into all three preferences, so one row drives the comment, vote and
        // invite checks together.
        board->setPrefsComments(preference);
        board->setPrefsVoting(preference);
        board->setPrefsInvitations(preference);
        PNPCard *card = cardOn(board);

        PNPMember *admin = member(u"admin"_s), *normal = member(u"normal"_s),
                  *observer = member(u"observer"_s);
        PNPMember *orgMember = member(u"orgMember"_s), *outsider = member(u"outsider"_s);
        join(board, admin, u"admin"_s);
        join(board, normal, u"normal"_s);
        join(board, observer, u"observer"_s);
        // The organization member has no board membership; the outsider is in neither the board
        // nor the organization.
        makeOrganizationMember(org, orgMember, false);

        CrashReports reports;
        const QList<PNPMember *> members { admin, normal, observer, orgMember, outsider };
        for (int i = 0; i < members.size(); ++i) {
            const bool expected = allowed.at(i) == u'Y';
            QCOMPARE(members[i]->canAddCommentsToCard(card), expected);
            QCOMPARE(members[i]->canVoteOnCard(card), expected);
            QCOMPARE(members[i]->canAddMembersToBoard(board), expected);
        }
        // Only an unknown non-null string is reported. A null preference is denied silently.
        QCOMPARE(reports.contains(u"is not a valid permission"_s), preference == u"everybody");
    }

    void editability_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("editableEvenIfArchived");
        QTest::newRow("admin") << u"admin"_s << false << true << true;
        QTest::newRow("normal") << u"normal"_s << false << true << true;
        // An archived card blocks isEditableByMember even for a normal member.
        // isEditableByMemberEvenIfArchived ignores the archive flag and agrees with the list and
        // board checks.
        QTest::newRow("normal, archived card") << u"normal"_s << true << false << true;
        QTest::newRow("observer") << u"observer"_s << false << false << false;
        QTest::newRow("not a member") << QString() << false << false << false;
    }
    void editability()
    {
        QFETCH(QString, role);
        QFETCH(bool, archived);
        QFETCH(bool, editable);
        QFETCH(bool, editableEvenIfArchived);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPCard *card = cardOn(board);
        card->setArchived(archived);
        PNPMember *me = member(u"me"_s);
        // A null role means the member never joins the board.
        if (!role.isNull())
            join(board, me, role);
        QCOMPARE(card->isEditableByMember(me), editable);
        QCOMPARE(card->isEditableByMemberEvenIfArchived(me), editableEvenIfArchived);
        QCOMPARE(me->canChangePropertiesOfCard(card), editableEvenIfArchived);
        QCOMPARE(card->list()->isEditableByMember(me), editableEvenIfArchived);
        QCOMPARE(board->isEditableByMember(me), editableEvenIfArchived);
        QCOMPARE(me->canRenameLabelsOnBoard(board), editableEvenIfArchived);
    }

    // The card is linked to the board directly but has no list. Rules that go through boardOfList
    // then grant nothing, even to an admin on a board with public comments.
    void cardWithoutListGrantsNothing()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        board->setPrefsComments(u"public"_s);
        PNPMember *me = member(u"me"_s);
        join(board, me, u"admin"_s);
        PNPCard *card = m_store->make<PNPCard>(u"loose"_s);
        card->setBoard(board);
        QCOMPARE(card->boardOfList(), nullptr);
        QVERIFY(!me->canAddCommentsToCard(card));
        QVERIFY(!card->isEditableByMember(me));
    }

    // The expected numbers pair each role with a level: normal is role 0 at level 2, admin is role
    // 1 at level 1, and observer is role 2 at level 3. An absent or unknown memberType falls back
    // to normal.
    void roles_data()
    {
        QTest::addColumn<QString>("memberType");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::newRow("normal") << u"normal"_s << 0 << 2 << u"Normal"_s;
        QTest::newRow("admin") << u"admin"_s << 1 << 1 << u"Admin"_s;
        QTest::newRow("observer") << u"observer"_s << 2 << 3 << u"Observer"_s;
        QTest::newRow("absent") << QString() << 0 << 2 << u"Normal"_s;
        QTest::newRow("unknown") << u"owner"_s << 0 << 2 << u"Normal"_s;
    }
    void roles()
    {
        QFETCH(QString, memberType);
        QFETCH(int, role);
        QFETCH(int, level);
        QFETCH(QString, text);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPBoardMembership *membership = join(board, member(u"me"_s), memberType);
        QCOMPARE(int(membership->role()), role);
        QCOMPARE(int(membership->permissionLevel()), level);
        QCOMPARE(membership->humanReadableRole(), text);
        QCOMPARE(membership->humanReadableDisplayString(), text);
    }

    // An admin of an organization with premium features reads as an admin on its boards, even when
    // the membership's memberType is "observer".
    void roleOfPremiumOrganizationAdminIsAdmin()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPOrganization *org = organization({ u"anything"_s });
        board->setOrganization(org);
        PNPMember *boss = member(u"boss"_s);
        makeOrganizationMember(org, boss, true);
        PNPBoardMembership *membership = join(board, boss, u"observer"_s);
        QCOMPARE(membership->role(), PNPBoardRoleAdmin);
        QCOMPARE(membership->humanReadableRole(), u"Admin"_s);
    }

    void setRoleAndDisplayStrings()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPMember *ghost = member(u"ghost"_s);
        ghost->setMemberType(u"ghost"_s);
        PNPBoardMembership *membership = join(board, ghost, u"normal"_s);
        // setRole writes the matching memberType string. The out-of-range role 7 leaves memberType
        // unchanged.
        membership->setRole(PNPBoardRoleObserver);
        QCOMPARE(membership->memberType(), u"observer"_s);
        membership->setRole(7);
        QCOMPARE(membership->memberType(), u"observer"_s);
        // A member of type "ghost" displays as "(virtual)". Once the membership is deactivated,
        // "(deactivated)" wins, even though the member is still a ghost.
        QCOMPARE(membership->humanReadableDisplayString(), u"(virtual)"_s);
        membership->setIsDeactivated(true);
        QCOMPARE(membership->humanReadableDisplayString(), u"(deactivated)"_s);
    }

    // The set is a bitmask with one permissionLevelBit per level. The expected result is the
    // largest level in the set that does not exceed limit. For example, {1, 2, 4} with limit 3
    // gives 2, and {1, 2} with limit 5 gives 2. A limit of 0 and an empty set both give 0.
    void lowestPermissionLevelInSet_data()
    {
        QTest::addColumn<quint32>("set");
        QTest::addColumn<quint32>("limit");
        QTest::addColumn<quint32>("expected");
        const auto bits = [](std::initializer_list<quint32> levels) {
            PNPPermissionLevelSet set = 0;
            for (quint32 level : levels)
                set |= permissionLevelBit(level);
            return set;
        };
        QTest::newRow("limit in set") << bits({ 1, 2, 3 }) << 3u << 3u;
        QTest::newRow("narrowed past a gap") << bits({ 1, 2, 4 }) << 3u << 2u;
        QTest::newRow("limit above the set") << bits({ 1, 2 }) << 5u << 2u;
        QTest::newRow("disabled stays disabled") << bits({ 1, 2, 3 }) << 0u << 0u;
        QTest::newRow("empty set") << bits({}) << 5u << 0u;
    }
    void lowestPermissionLevelInSet()
    {
        QFETCH(quint32, set);
        QFETCH(quint32, limit);
        QFETCH(quint32, expected);
        QCOMPARE(quint32(PNPBoard::lowestPermissionLevelInSet(set, limit)), expected);
    }

    void cascades_data()
    {
        QTest::addColumn<QString>("organization"); // none, plain, observers
        QTest::addColumn<QString>("visibility");
        QTest::addColumn<QStringList>("preferences"); // comments, voting, invitations
        QTest::addColumn<bool>("selfJoin");
        QTest::addColumn<QString>("change"); // a new visibility, or "leave organization"
        QTest::addColumn<QString>("newVisibility");
        QTest::addColumn<QStringList>("newPreferences");
        QTest::addColumn<bool>("newSelfJoin");
        const QString leave = u"leave organization"_s;
        // The organization has no "observers" feature, so re-applying private narrows an observers
        // preference to members.
        QTest::newRow("organization lost the observer role")
            << u"plain"_s << u"private"_s << QStringList { u"observers"_s, u"members"_s, u"members"_s }
            << false << u"private"_s << u"private"_s
            << QStringList { u"members"_s, u"members"_s, u"members"_s } << false;
        // Going private narrows the public and org preferences to the widest level still allowed;
        // with the observers feature that is observers. Narrower values are kept, and self-join is
        // turned off.
        QTest::newRow("public to private with observers")
            << u"observers"_s << u"public"_s << QStringList { u"public"_s, u"org"_s, u"members"_s } << true
            << u"private"_s << u"private"_s << QStringList { u"observers"_s, u"observers"_s, u"members"_s }
            << false;
        QTest::newRow("public to private without observers")
            << u"plain"_s << u"public"_s << QStringList { u"public"_s, u"org"_s, u"admins"_s } << true
            << u"private"_s << u"private"_s << QStringList { u"members"_s, u"members"_s, u"admins"_s }
            << false;
        QTest::newRow("disabled stays disabled")
            << u"observers"_s << u"public"_s << QStringList { u"disabled"_s, u"disabled"_s, u"disabled"_s }
            << false << u"private"_s << u"private"_s
            << QStringList { u"disabled"_s, u"disabled"_s, u"disabled"_s } << false;
        // Moving to org visibility lowers public preferences to org but keeps self-join, since org
        // boards allow it.
        QTest::newRow("org board keeps self-join")
            << u"plain"_s << u"public"_s << QStringList { u"public"_s, u"public"_s, u"members"_s } << true
            << u"org"_s << u"org"_s << QStringList { u"org"_s, u"org"_s, u"members"_s } << true;
        // Leaving the organization makes an org-visible board private. Its org and observer
        // preferences then drop to members, since there is no longer an organization to enable
        // observers.
        QTest::newRow("org board leaves its organization")
            << u"observers"_s << u"org"_s << QStringList { u"org"_s, u"org"_s, u"observers"_s } << true
            << leave << u"private"_s << QStringList { u"members"_s, u"members"_s, u"members"_s } << false;
        // A public board keeps its visibility and even its org-level preferences when it leaves
        // the organization; only self-join is turned off.
        QTest::newRow("public board leaves its organization")
            << u"plain"_s << u"public"_s << QStringList { u"org"_s, u"public"_s, u"members"_s } << true
            << leave << u"public"_s << QStringList { u"org"_s, u"public"_s, u"members"_s } << false;
    }
    void cascades()
    {
        QFETCH(QString, organization);
        QFETCH(QString, visibility);
        QFETCH(QStringList, preferences);
        QFETCH(bool, selfJoin);
        QFETCH(QString, change);
        QFETCH(QString, newVisibility);
        QFETCH(QStringList, newPreferences);
        QFETCH(bool, newSelfJoin);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPMember *me = member(u"me"_s);
        if (organization != u"none") {
            PNPOrganization *org = this->organization(
                organization == u"observers" ? QStringList { u"observers"_s } : QStringList { u"other"_s });
            board->setOrganization(org);
        }
        board->setPrefsPermissionLevel(visibility);
        board->setPrefsComments(preferences[0]);
        board->setPrefsVoting(preferences[1]);
        board->setPrefsInvitations(preferences[2]);
        board->setAllowsOrgSelfJoin(selfJoin);

        // In both branches the new state is set before the cascade runs, so the cascade narrows
        // from the changed board.
        if (change == u"leave organization") {
            board->setOrganization(nullptr);
            board->cascadeVisibilityAfterOrgChangeForMember(me);
        } else {
            board->setPrefsPermissionLevel(change);
            board->cascadePermissionsAfterVisibilityChange();
        }
        QCOMPARE(board->prefsPermissionLevel(), newVisibility);
        QCOMPARE((QStringList { board->prefsComments(), board->prefsVoting(), board->prefsInvitations() }),
            newPreferences);
        QCOMPARE(board->allowsOrgSelfJoin(), newSelfJoin);
        // prefsSelfJoin must hold the string form of allowsOrgSelfJoin.
        QCOMPARE(board->prefsSelfJoin(), newSelfJoin ? u"true"_s : u"false"_s);
    }

    void orgChangeWithoutPermittedVisibilityFails()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        board->setDefaults();
        // The organization has no visibility restrictions set, and the stranger does not belong to
        // it. No visibility is permitted, so the cascade throws.
        board->setOrganization(organization({}));
        PNPMember *stranger = member(u"stranger"_s);
        QVERIFY_THROWS_EXCEPTION(
            PNPInternalInconsistencyException, board->cascadeVisibilityAfterOrgChangeForMember(stranger));
    }

    void permittedVisibilities_data()
    {
        QTest::addColumn<QString>("standing"); // admin, member, none; "personal" for no organization
        QTest::addColumn<QStringList>("restrictions"); // private, org, public
        QTest::addColumn<Levels>("permitted");
        QTest::addColumn<int>("defaultVisibility"); // -1: none permitted
        // A board with no organization permits private and public, and defaults to private (3).
        QTest::newRow("personal board")
            << u"personal"_s << QStringList()
            << Levels { PNPPermissionLevelObservers, PNPPermissionLevelPublic } << 3;
        // When org is permitted it is the default even though private is permitted too. Otherwise
        // the lowest permitted level is the default: "admin, mixed" gives 3 and "admin, public
        // only" gives 5.
        QTest::newRow("member, all org")
            << u"member"_s << QStringList { u"org"_s, u"org"_s, u"org"_s }
            << Levels { PNPPermissionLevelObservers, PNPPermissionLevelOrg, PNPPermissionLevelPublic } << 4;
        // Each restriction names who may use that visibility: "org" means any organization member,
        // "admin" only its admins, and "none" nobody. A plain member here may use only org.
        QTest::newRow("member, mixed") << u"member"_s << QStringList { u"admin"_s, u"org"_s, u"none"_s }
                                       << Levels { PNPPermissionLevelOrg } << 4;
        QTest::newRow("admin, mixed")
            << u"admin"_s << QStringList { u"admin"_s, u"none"_s, u"org"_s }
            << Levels { PNPPermissionLevelObservers, PNPPermissionLevelPublic } << 3;
        QTest::newRow("admin, public only") << u"admin"_s << QStringList { u"none"_s, u"none"_s, u"admin"_s }
                                            << Levels { PNPPermissionLevelPublic } << 5;
        // Restrictions of "org" do not help a member who is outside the organization, so nothing
        // is permitted and the default throws.
        QTest::newRow("outsider") << u"none"_s << QStringList { u"org"_s, u"org"_s, u"org"_s } << Levels {}
                                  << -1;
        // Null restrictions permit nothing, even for an organization admin.
        QTest::newRow("never loaded")
            << u"admin"_s << QStringList { QString(), QString(), QString() } << Levels {} << -1;
        // An unknown or null restriction string permits nobody; only the "org" entry grants
        // anything.
        QTest::newRow("unknown restriction")
            << u"member"_s << QStringList { u"everyone"_s, u"org"_s, QString() }
            << Levels { PNPPermissionLevelOrg } << 4;
    }
    void permittedVisibilities()
    {
        QFETCH(QString, standing);
        QFETCH(QStringList, restrictions);
        QFETCH(Levels, permitted);
        QFETCH(int, defaultVisibility);
        PNPMember *me = member(u"me"_s);
        PNPOrganization *org = nullptr;
        if (standing != u"personal") {
            org = organization({});
            org->setPrefsBoardVisibilityRestrictPrivate(restrictions[0]);
            org->setPrefsBoardVisibilityRestrictOrg(restrictions[1]);
            org->setPrefsBoardVisibilityRestrictPublic(restrictions[2]);
            if (standing != u"none")
                makeOrganizationMember(org, me, standing == u"admin");
        }
        QCOMPARE(me->permittedBoardVisibilitiesForOrganization(org), permitted);
        // Adding boards to the organization is allowed exactly when at least one visibility is
        // permitted.
        QCOMPARE(me->canAddBoardsToOrganization(org), !permitted.isEmpty());
        if (defaultVisibility < 0)
            QVERIFY_THROWS_EXCEPTION(
                PNPInternalInconsistencyException, me->defaultBoardVisibilityForBoardInOrganization(org));
        else
            QCOMPARE(int(me->defaultBoardVisibilityForBoardInOrganization(org)), defaultVisibility);
    }

    void boardOffersItsOwnVisibility()
    {
        PNPMember *me = member(u"me"_s);
        PNPOrganization *org = organization({});
        makeOrganizationMember(org, me, false);
        org->setPrefsBoardVisibilityRestrictPrivate(u"org"_s);
        org->setPrefsBoardVisibilityRestrictOrg(u"none"_s);
        org->setPrefsBoardVisibilityRestrictPublic(u"none"_s);
        // The organization permits members only private boards. This board is already org-visible,
        // and its own visibility is added to the permitted list.
        PNPBoard *board = PNPBoard::boardWithName(u"Plans"_s, org, PNPPermissionLevelOrg);
        QCOMPARE(me->permittedBoardVisibilitiesForBoard(board),
            (Levels { PNPPermissionLevelObservers, PNPPermissionLevelOrg }));
    }

    void newBoardDefaults_data()
    {
        QTest::addColumn<quint32>("visibility");
        QTest::addColumn<bool>("withOrganization");
        QTest::addColumn<QString>("selfJoin");
        // New boards allow voting, comments and invitations to members, and turn on self-join only
        // at org visibility.
        QTest::newRow("private") << 3u << false << u"false"_s;
        QTest::newRow("org") << 4u << true << u"true"_s;
        QTest::newRow("public") << 5u << true << u"false"_s;
    }
    void newBoardDefaults()
    {
        QFETCH(quint32, visibility);
        QFETCH(bool, withOrganization);
        QFETCH(QString, selfJoin);
        PNPOrganization *org = withOrganization ? organization({}) : nullptr;
        PNPBoard *board = PNPBoard::boardWithName(u"New"_s, org, visibility);
        QCOMPARE(board->name(), u"New"_s);
        QCOMPARE(board->organization(), org);
        QCOMPARE(quint32(board->visibilityPermissionLevel()), visibility);
        QCOMPARE(board->prefsVoting(), u"members"_s);
        QCOMPARE(board->prefsComments(), u"members"_s);
        QCOMPARE(board->prefsInvitations(), u"members"_s);
        QCOMPARE(board->prefsSelfJoin(), selfJoin);
        // The board is created inside the store's context, not just built in memory.
        QVERIFY(board->isInserted());
    }

    void managingMemberships_data()
    {
        QTest::addColumn<bool>("secondAdmin");
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("canChangeRole");
        QTest::addColumn<bool>("canRemove");
        // An admin may change another member's role and remove them. A normal member may remove
        // only their own membership and change no role.
        QTest::newRow("admin changes a normal member") << true << u"admin"_s << u"normal"_s << true << true;
        QTest::newRow("normal member acts on the admin")
            << true << u"normal"_s << u"admin"_s << false << false;
        QTest::newRow("normal member leaves") << true << u"normal"_s << u"normal"_s << false << true;
        // Ghosts, deactivated members and admins of a premium organization can be removed by an
        // admin, but their role cannot be changed.
        QTest::newRow("admin and a ghost") << true << u"admin"_s << u"ghost"_s << false << true;
        QTest::newRow("admin and a deactivated member")
            << true << u"admin"_s << u"deactivated"_s << false << true;
        QTest::newRow("one of two admins leaves") << true << u"admin"_s << u"admin"_s << true << true;
        // Without a second admin, the only admin may neither leave nor change their own role.
        QTest::newRow("the only admin leaves") << false << u"admin"_s << u"admin"_s << false << false;
        QTest::newRow("premium organization admin") << true << u"admin"_s << u"boss"_s << false << true;
    }
    void managingMemberships()
    {
        QFETCH(bool, secondAdmin);
        QFETCH(QString, actor);
        QFETCH(QString, target);
        QFETCH(bool, canChangeRole);
        QFETCH(bool, canRemove);
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPOrganization *org = organization({ u"observers"_s });
        board->setOrganization(org);
        QHash<QString, PNPBoardMembership *> memberships;
        QHash<QString, PNPMember *> members;
        // Everyone except "admin" joins as normal; the ghost, the deactivated member and the boss
        // are then altered.
        for (const QString &name : { u"admin"_s, u"normal"_s, u"ghost"_s, u"deactivated"_s, u"boss"_s }) {
            members[name] = member(name);
            memberships[name] = join(board, members[name], name == u"admin" ? u"admin"_s : u"normal"_s);
        }
        members[u"ghost"_s]->setMemberType(u"ghost"_s);
        memberships[u"deactivated"_s]->setIsDeactivated(true);
        makeOrganizationMember(org, members[u"boss"_s], true);
        // Whether "admin" is the board's only admin depends on this second admin.
        if (secondAdmin)
            join(board, member(u"admin2"_s), u"admin"_s);
        QCOMPARE(members[actor]->canChangeRoleOfBoardMembership(memberships[target]), canChangeRole);
        QCOMPARE(members[actor]->canRemoveBoardMembership(memberships[target]), canRemove);
    }

    void withoutKnownAdminsNobodyMayLeave()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPMember *me = member(u"me"_s);
        PNPBoardMembership *mine = join(board, me, u"normal"_s);
        // The board has no admin at all, and isOnlyAdminOfBoard still reports true for a normal
        // member. That blocks them from removing their own membership.
        QVERIFY(me->isOnlyAdminOfBoard(board));
        QVERIFY(!me->canRemoveBoardMembership(mine));
        QVERIFY(me->isMemberOfBoard(board));
        QVERIFY(!member(u"other"_s)->isMemberOfBoard(board));
    }

    void membershipOrder()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        PNPMember *me = member(u"me"_s, u"Zed"_s);
        join(board, member(u"o1"_s, u"Olga"_s), u"observer"_s);
        join(board, member(u"n2"_s, u"bob"_s), u"normal"_s);
        join(board, member(u"n1"_s, u"Alice"_s), u"normal"_s);
        join(board, member(u"a1"_s, u"Yves"_s), u"admin"_s);
        join(board, me, u"observer"_s);
        PNPMember *invited = member(u"g1"_s, u"Aaron"_s);
        invited->setMemberType(u"ghost"_s);
        join(board, invited, u"normal"_s);
        // join returns the membership, so it can be deactivated in the same statement.
        join(board, member(u"d1"_s, u"Dora"_s), u"admin"_s)->setIsDeactivated(true);
        QStringList order;
        for (const PNPBoardMembership *membership : board->allMembershipsWithSomeoneInFront(me))
            order << membership->member()->fullName();
        // The given member comes first, then active admins, then normal members including ghosts
        // in case-insensitive name order (Aaron, Alice, bob), then observers. Deactivated members
        // come last, even an admin such as Dora.
        QCOMPARE(order,
            (QStringList { u"Zed"_s, u"Yves"_s, u"Aaron"_s, u"Alice"_s, u"bob"_s, u"Olga"_s, u"Dora"_s }));
        QStringList byName;
        for (const PNPMember *m : board->allMembers())
            byName << m->fullName();
        // allMembers sorts by full name without regard to case, which places "bob" between "Alice"
        // and "Dora".
        QCOMPARE(byName,
            (QStringList { u"Aaron"_s, u"Alice"_s, u"bob"_s, u"Dora"_s, u"Olga"_s, u"Yves"_s, u"Zed"_s }));
    }

    void boardQueriesOfAMember()
    {
        PNPMember *me = member(u"me"_s);
        PNPOrganization *org = organization({});
        me->addOrganizationsObject(org);
        const QDateTime base(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
        const auto board
            = [&](const QString &name, bool closed, PNPOrganization *organization, int viewedDaysAgo) {
                  PNPBoard *b = m_store->make<PNPBoard>(name);
                  b->setName(name);
                  b->setClosed(closed);
                  b->setOrganization(organization);
                  // A negative count leaves dateLastViewed unset, which keeps Delta out of the
                  // recent lists.
                  if (viewedDaysAgo >= 0)
                      b->setDateLastViewed(base.addDays(-viewedDaysAgo));
                  b->addMembersObject(me);
                  return b;
              };
        board(u"beta"_s, false, nullptr, 1);
        PNPBoard *alpha = board(u"Alpha"_s, false, org, 0);
        board(u"gamma"_s, true, org, 2);
        board(u"Delta"_s, false, org, -1);
        board(u"epsilon"_s, false, nullptr, 3);
        QVERIFY(m_store->context()->save());

        const auto names = [](const QList<PNPBoard *> &boards) {
            QStringList result;
            for (const PNPBoard *b : boards)
                result << b->name();
            return result;
        };
        // The closed board gamma is left out of the open lists, and a null organization selects
        // the boards that have none.
        QCOMPARE(names(me->openBoards()), (QStringList { u"Alpha"_s, u"Delta"_s, u"beta"_s, u"epsilon"_s }));
        QCOMPARE(names(me->openBoardsForOrganization(org)), (QStringList { u"Alpha"_s, u"Delta"_s }));
        QCOMPARE(names(me->closedBoardsForOrganization(org)), (QStringList { u"gamma"_s }));
        QCOMPARE(names(me->openBoardsForOrganization(nullptr)), (QStringList { u"beta"_s, u"epsilon"_s }));
        // Recent boards exclude the board passed in, closed boards and boards never viewed, and
        // list the most recently viewed first. The count caps the result: 2 gives beta (1 day ago)
        // and epsilon (3 days ago).
        QCOMPARE(names(me->recentBoardsWithCount(2, alpha)), (QStringList { u"beta"_s, u"epsilon"_s }));
        QCOMPARE(names(me->recentBoardsWithCount(5, nullptr)),
            (QStringList { u"Alpha"_s, u"beta"_s, u"epsilon"_s }));
        QVERIFY(alpha->isCachedLocally());
        QCOMPARE(me->allOrganizations(), QList<PNPOrganization *> { org });
    }

    void unreadNotificationsWithinTheLoadedSpan()
    {
        PNPMember *me = member(u"me"_s);
        const QDateTime base(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
        // Five notifications, one per day; only day 2 is read.
        for (int day = 0; day < 5; ++day) {
            PNPAction *n = m_store->make<PNPAction>(u"n%1"_s.arg(day));
            n->setMemberNotified(me);
            n->setDate(base.addDays(day));
            n->setUnread(day != 2);
        }
        QVERIFY(m_store->context()->save());
        const auto ids = [](const QList<PNPAction *> &actions) {
            QStringList result;
            for (const PNPAction *a : actions)
                result << a->identifier();
            return result;
        };
        // Without a span set, every unread notification is returned, newest first.
        QCOMPARE(ids(me->unreadNotifications()), (QStringList { u"n4"_s, u"n3"_s, u"n1"_s, u"n0"_s }));
        me->setDateOldestNotification(base.addDays(1));
        me->setDateNewestNotification(base.addDays(3));
        // The oldest and newest notification dates bound the result inclusively. Days 1 to 3 keep
        // n3 and n1, and n2 is dropped because it is read.
        QCOMPARE(ids(me->unreadNotifications()), (QStringList { u"n3"_s, u"n1"_s }));
        // allNotifications ignores both the span and the read state.
        QCOMPARE(ids(me->allNotifications()), (QStringList { u"n4"_s, u"n3"_s, u"n2"_s, u"n1"_s, u"n0"_s }));
    }

    void listsAndArchiveOfABoard()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        // closed is set through setValueForKey as a QVariant, so a null variant can model a flag
        // that was never sent.
        const auto list = [&](const QString &id, double pos, QVariant closed) {
            PNPList *l = m_store->make<PNPList>(id);
            l->setName(id);
            l->setIdBoard(u"b"_s);
            l->setBoard(board);
            l->setPos(pos);
            l->setValueForKey(closed, u"closed"_s);
            return l;
        };
        list(u"later"_s, 3, false);
        list(u"first"_s, 1, QVariant()); // archived flag never sent: open
        list(u"zArchived"_s, 2, true);
        list(u"Archived"_s, 0, true);
        const auto names = [](const QList<PNPList *> &lists) {
            QStringList result;
            for (const PNPList *l : lists)
                result << l->name();
            return result;
        };
        // Open lists are ordered by pos: "first" at 1, then "later" at 3.
        QCOMPARE(names(board->openLists()), (QStringList { u"first"_s, u"later"_s }));
        QCOMPARE(names(board->archivedLists()), (QStringList { u"Archived"_s, u"zArchived"_s }));
        // The same open lists must come back after saving.
        QVERIFY(m_store->context()->save());
        QCOMPARE(names(board->openLists()), (QStringList { u"first"_s, u"later"_s }));
    }

    void organizationProperties()
    {
        PNPOrganization *org = organization({});
        // A fresh organization has no super admins, allows external members and has no visibility
        // image until a permission level is set.
        QVERIFY(!org->hasSuperAdmins());
        QVERIFY(org->allowsExternalMembers());
        QVERIFY(org->visibilityImageURL().isNull());
        org->setPrefsPermissionLevel(u"public"_s);
        QCOMPARE(org->visibilityImageURL(), u"public-color.png"_s);
        org->setPrefsPermissionLevel(u"private"_s);
        QCOMPARE(org->visibilityImageURL(), u"private-color.png"_s);
        org->setPrefsExternalMembersDisabled(true);
        QVERIFY(!org->allowsExternalMembers());
        org->setPremiumFeatures({ u"observers"_s });
        QVERIFY(org->hasSuperAdmins());
        // For visibility level 2, an organization with the "observers" feature reports a minimum
        // of 0.
        QCOMPARE(org->minimumPermissionLevelForBoardVisibility(2), 0u);

        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        // The observer role is off for a board without an organization. It is on once the board
        // belongs to an organization with the "observers" feature.
        QVERIFY(!board->isObserverRoleEnabled());
        board->setOrganization(org);
        QVERIFY(board->isObserverRoleEnabled());
    }
};

// Runs with a core application object only, without GUI.
QTEST_GUILESS_MAIN(RulesPermissionsTest)
#include "tst_rules_permissions.moc"
