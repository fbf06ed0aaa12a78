/*
 * Checks how PNPAction maps its type strings to action and entity types, which type and data pairs
 * it accepts, and the sentences it builds, plain and styled, for each family of types. Each case
 * gets a fresh RulesTestStore and a fixed model clock from init, and builds actions with action(),
 * which turns member names into stored members. Other cases cover the relative-time and due-date
 * texts, caching of sentences and types, related entities found or stubbed from the action's ids,
 * making a new comment action, and small queries. CrashReports catches reports of unknown types
 * and unknown members while a case runs.
 */
#include "RulesTestStore.h"

#include "PNPDateFormatter.h"
#include "PNPModelClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The model clock is set to this instant in init, so relative times and the date of a new comment
// action are measured against it.
const QDateTime now(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC);

// The bold stretches of a styled text, in text order.
QStringList boldTexts(const PNPAttributedString &text)
{
    // A run's font is optional, so it is checked before reading bold; each bold run gives one
    // entry, in run order.
    QStringList bold;
    for (const PNPAttributedString::Run &run : text.runs())
        if (run.attributes.font && run.attributes.font->bold)
            bold << text.string().mid(run.location, run.length);
    return bold;
}

// Collects runs whose foreground colour equals this exact RGBA value, the colour the
// deleted-account rows expect.
QStringList greyTexts(const PNPAttributedString &text)
{
    QStringList grey;
    for (const PNPAttributedString::Run &run : text.runs())
        if (run.attributes.foregroundColor == PNPTextColor { 147, 147, 147, 255 })
            grey << text.string().mid(run.location, run.length);
    return grey;
}
} // namespace

// Data-driven cases for PNPAction's type table, validity rules, sentences and helpers, each on its
// own fresh store.
class RulesActionTextTest : public QObject {
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, so each case starts with an empty store copied from the
    // shared empty file.
    std::unique_ptr<RulesTestStore> m_store;

    // An action of the type with the attributes; "creator", "member" and "memberAdded" name members by
    // full name ("alice" is the creator's identifier).
    PNPAction *action(const QString &type, const QVariantMap &attributes)
    {
        // Every action gets the identifier "action"; the cases only use the pointer returned here.
        PNPAction *a = m_store->make<PNPAction>(u"action"_s);
        a->setType(type);
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            // Member keys take a full name: the lower-cased name is the identifier, for example
            // "Alice" becomes "alice", and an existing member with it is reused instead of making
            // a second one.
            if (it.key() == u"creator" || it.key() == u"member" || it.key() == u"memberAdded") {
                const QString name = it.value().toString();
                const QString id = name.toLower();
                PNPMember *person = PNPMember::findByIdentifier(id);
                if (!person) {
                    person = m_store->make<PNPMember>(id);
                    person->setFullName(name);
                }
                // The "creator" key is stored as "memberCreator"; "member" and "memberAdded" keep
                // their own key names.
                a->setValueForKey(QVariant::fromValue<PNPManagedObject *>(person),
                    it.key() == u"creator" ? u"memberCreator"_s : it.key());
            } else {
                // Any other key is set on the action as it stands, so each data row names the
                // action's own attribute keys.
                a->setValueForKey(it.value(), it.key());
            }
        }
        return a;
    }

private slots:
    // A fixed English locale and UTC zone keep the month names and local times in the expected
    // texts the same on every machine.
    void initTestCase() { useFixedLocaleAndTimeZone(); }
    void init()
    {
        m_store = std::make_unique<RulesTestStore>();
        PNPModelClock::setNow(now);
    }
    void cleanup()
    {
        // The clock is reset before the store goes away, so a fixed time never leaks into the next
        // case.
        PNPModelClock::reset();
        m_store.reset();
    }

    // Each row gives a type string, its expected action type number and its entity type number: 0
    // card, 1 list, 2 board, and 3 for the added-to and removed-from organization rows.
    void actionTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("actionType");
        QTest::addColumn<int>("entityType");
        const QList<std::tuple<const char16_t *, int, int>> table {
            { u"createCard", 0, 0 },
            { u"emailCard", 0, 0 },
            { u"createdCard", 0, 0 },
            { u"commentCard", 1, 0 },
            { u"updateCard", 2, 0 },
            { u"changeCard", 2, 0 },
            { u"updateCard:idList", 3, 0 },
            { u"updateCard:closed", 4, 0 },
            { u"updateCard:desc", 5, 0 },
            { u"updateCard:name", 6, 0 },
            { u"addMemberToCard", 7, 0 },
            { u"addedMemberToCard", 7, 0 },
            { u"removeMemberFromCard", 8, 0 },
            { u"removedMemberFromCard", 8, 0 },
            { u"updateCheckItemStateOnCard", 9, 0 },
            { u"addAttachmentToCard", 10, 0 },
            { u"removeAttachmentFromCard", 11, 0 },
            { u"addChecklistToCard", 12, 0 },
            { u"removeChecklistFromCard", 13, 0 },
            { u"createList", 14, 1 },
            { u"updateList", 15, 1 },
            { u"createBoard", 16, 2 },
            { u"updateBoard", 17, 2 },
            { u"addMemberToBoard", 18, 2 },
            { u"removeMemberFromBoard", 19, 2 },
            { u"addToOrganizationBoard", 20, 2 },
            { u"removeFromOrganizationBoard", 21, 2 },
            { u"createOrganization", 22, 2 },
            { u"updateOrganization", 23, 2 },
            { u"addedToBoard", 24, 2 },
            { u"addedToCard", 25, 0 },
            { u"addedToOrganization", 26, 3 },
            { u"closeBoard", 27, 2 },
            { u"removedFromBoard", 28, 2 },
            { u"removedFromCard", 29, 0 },
            { u"removedFromOrganization", 30, 3 },
            { u"mentionedOnCard", 31, 0 },
            { u"addBoardsPinnedToMember", 32, 2 },
            { u"copyBoard", 33, 2 },
            { u"copyCard", 34, 0 },
            { u"copyCommentCard", 35, 0 },
            { u"moveCardToBoard", 36, 0 },
            { u"moveCardFromBoard", 37, 0 },
            { u"convertToCardFromCheckItem", 38, 0 },
            { u"removeAdminFromBoard", 39, 2 },
            { u"deleteAttachmentFromCard", 40, 0 },
            { u"cardDueSoon", 41, 0 },
        };
        // One row per table entry, named after the type string.
        for (const auto &[type, actionType, entityType] : table)
            QTest::newRow(qPrintable(QString::fromUtf16(type)))
                << QString::fromUtf16(type) << actionType << entityType;
    }
    void actionTypes()
    {
        QFETCH(QString, type);
        QFETCH(int, actionType);
        QFETCH(int, entityType);
        // A type missing from the dictionary reads as -1, so it can never match a number in the
        // table.
        QCOMPARE(int(PNPAction::actionTypesDictionary().value(type, PNPActionType(-1))), actionType);
        PNPAction *a = action(type, {});
        QCOMPARE(int(a->actionType()), actionType);
        // Reading actionType leaves the same number in the cached action type.
        QCOMPARE(a->cachedActionType(), actionType);
        QCOMPARE(int(a->entityType()), entityType);
        // Entity type 3 counts as none of card, list or board.
        QCOMPARE(a->isCardAction(), entityType == 0);
        QCOMPARE(a->isListAction(), entityType == 1);
        QCOMPARE(a->isBoardAction(), entityType == 2);
        // Only commentCard (1) and mentionedOnCard (31) carry a comment.
        QCOMPARE(a->hasComment(), actionType == 1 || actionType == 31);
    }

    // 47 is the number of rows in actionTypes_data, so the table covers every entry in the
    // dictionary.
    void tableSize() { QCOMPARE(PNPAction::actionTypesDictionary().size(), 47); }

    void unknownTypeIsReportedAndReadsAsZero()
    {
        // Made before the action, so the report of the unknown type is caught.
        CrashReports reports;
        PNPAction *a = action(u"makeCoffee"_s,
            { { u"creator"_s, u"Alice"_s }, { u"cardName"_s, u"Mugs"_s }, { u"listName"_s, u"Kitchen"_s } });
        // An unknown type reads as PNPActionTypeCreateCard, number 0, and the sentence uses the
        // create-card wording.
        QCOMPARE(a->actionType(), PNPActionTypeCreateCard);
        QVERIFY(reports.contains(u"makeCoffee"_s));
        QCOMPARE(a->actionText(), u"Alice added Mugs to Kitchen"_s);
        // An unknown type is also invalid with empty data.
        QVERIFY(!PNPAction::isValidActionType(u"makeCoffee"_s, {}));
    }

    void cachedTypeWins()
    {
        // The cached type takes priority over the type string.
        PNPAction *a = action(u"commentCard"_s, {});
        a->setCachedActionType(PNPActionTypeArchiveCard);
        QCOMPARE(a->actionType(), PNPActionTypeArchiveCard);
        // 999 lies past the end of the table and reads as 41, the number of cardDueSoon, the
        // highest in the table.
        a->setCachedActionType(999); // a damaged cache stays inside the table
        QCOMPARE(int(a->actionType()), 41);
    }

    void validActionTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<bool>("valid");
        // Builds data whose "old" map holds the one key with a null value, which is enough to
        // count as that change.
        const auto old = [](const QString &key) {
            return QVariantMap { { u"old"_s, QVariantMap { { key, QVariant() } } } };
        };
        // A plain updateCard is valid only when "old" names idList or closed; desc, or no data at
        // all, makes it invalid.
        QTest::newRow("move") << u"updateCard"_s << old(u"idList"_s) << true;
        QTest::newRow("archive") << u"updateCard"_s << old(u"closed"_s) << true;
        QTest::newRow("description") << u"updateCard"_s << old(u"desc"_s) << false;
        QTest::newRow("no data") << u"updateCard"_s << QVariantMap() << false;
        QTest::newRow("comment") << u"commentCard"_s << QVariantMap() << true;
        // A dotted type is valid without any data.
        QTest::newRow("dotted type") << u"updateCard:desc"_s << QVariantMap() << true;
        // A type missing from the table is invalid whatever its data.
        QTest::newRow("unknown") << u"voteOnCard"_s << old(u"idList"_s) << false;
    }
    void validActionTypes()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, data);
        QFETCH(bool, valid);
        QCOMPARE(PNPAction::isValidActionType(type, data), valid);
    }

    // One sentence per family, with the names that must be bold and the grey deleted account.
    void sentences_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("bold");
        QTest::addColumn<QStringList>("grey");
        const QString alice = u"Alice"_s, card = u"Fix login"_s;
        const QVariantMap base { { u"creator"_s, alice }, { u"cardName"_s, card } };
        // Adds a row's own attributes on top of the creator and the card name.
        const auto with = [&base](const QVariantMap &more) {
            QVariantMap all = base;
            all.insert(more);
            return all;
        };
        // Grey defaults to empty, since only the deleted-account row has grey text.
        const auto row = [](const char *name, const QString &type, const QVariantMap &attributes,
                             const QString &sentence, const QStringList &bold, const QStringList &grey = {}) {
            QTest::newRow(name) << type << attributes << sentence << bold << grey;
        };
        row("create card", u"createCard"_s, with({ { u"listName"_s, u"To Do"_s } }),
            u"Alice added Fix login to To Do"_s, { alice, card, u"To Do"_s });
        // With no creator the sentence starts with "[deleted account]", which is grey and not
        // bold.
        row("comment by a deleted account", u"commentCard"_s, { { u"cardName"_s, card } },
            u"[deleted account] on Fix login"_s, { card }, { u"[deleted account]"_s });
        row("comment", u"commentCard"_s, base, u"Alice on Fix login"_s, { alice, card });
        row("card moved between lists", u"updateCard"_s,
            with({ { u"listBeforeId"_s, u"l1"_s }, { u"listBeforeName"_s, u"To Do"_s },
                { u"listAfterId"_s, u"l2"_s }, { u"listAfterName"_s, u"Done"_s } }),
            u"Alice moved Fix login from To Do to Done"_s, { alice, card, u"To Do"_s, u"Done"_s });
        row("card renamed", u"updateCard"_s, with({ { u"oldName"_s, u"Fix logn"_s } }),
            u"Alice renamed Fix logn to Fix login"_s, { alice, u"Fix logn"_s, card });
        row("description changed", u"updateCard"_s, with({ { u"oldDesc"_s, u"old words"_s } }),
            u"Alice changed the description of Fix login"_s, { alice, card });
        // oldClosed true means the card was archived before the change, so the update sends it
        // back; false, as in the next row, means it was archived.
        row("sent back", u"updateCard"_s, with({ { u"oldClosed"_s, true } }),
            u"Alice sent Fix login back to the board"_s, { alice, card });
        row("archived by update", u"updateCard"_s, with({ { u"oldClosed"_s, false } }),
            u"Alice archived Fix login"_s, { alice, card });
        row("other card change", u"changeCard"_s, base, u"Alice changed the card Fix login"_s,
            { alice, card });
        row("move type", u"updateCard:idList"_s,
            with({ { u"listBeforeName"_s, u"Backlog"_s }, { u"listAfterName"_s, u"Doing"_s } }),
            u"Alice moved Fix login from Backlog to Doing"_s, { alice, card, u"Backlog"_s, u"Doing"_s });
        // Only a name's first occurrence is bold, even when that lies inside another name.
        row("name inside another name", u"updateCard:idList"_s,
            with({ { u"listBeforeName"_s, u"A"_s }, { u"listAfterName"_s, u"B"_s } }),
            u"Alice moved Fix login from A to B"_s, { alice, card, u"B"_s });
        row("archive type", u"updateCard:closed"_s, base, u"Alice archived Fix login"_s, { alice, card });
        row("desc type", u"updateCard:desc"_s, base, u"Alice changed the description of Fix login"_s,
            { alice, card });
        row("name type", u"updateCard:name"_s, with({ { u"oldName"_s, u"Login"_s } }),
            u"Alice renamed Login to Fix login"_s, { alice, u"Login"_s, card });
        // When the member is the creator the sentence says "joined"; another member gives "added
        // Bob to".
        row("joined card", u"addMemberToCard"_s, with({ { u"member"_s, alice } }),
            u"Alice joined Fix login"_s, { alice, card });
        row("added to card", u"addMemberToCard"_s, with({ { u"member"_s, u"Bob"_s } }),
            u"Alice added Bob to Fix login"_s, { alice, u"Bob"_s, card });
        row("left card", u"removeMemberFromCard"_s, with({ { u"member"_s, alice } }),
            u"Alice left Fix login"_s, { alice, card });
        // With no member attribute the name reads "(unknown member)", is not bold and is reported
        // once.
        row("removed unknown member", u"removedMemberFromCard"_s, base,
            u"Alice removed (unknown member) from Fix login"_s, { alice, card });
        row("item completed", u"updateCheckItemStateOnCard"_s,
            with({ { u"checkItemName"_s, u"Write tests"_s }, { u"checkItemState"_s, u"complete"_s } }),
            u"Alice completed Write tests on Fix login"_s, { alice, u"Write tests"_s, card });
        row("item incomplete", u"updateCheckItemStateOnCard"_s,
            with({ { u"checkItemName"_s, u"Write tests"_s }, { u"checkItemState"_s, u"incomplete"_s } }),
            u"Alice marked Write tests incomplete on Fix login"_s, { alice, u"Write tests"_s, card });
        row("attached", u"addAttachmentToCard"_s, with({ { u"attachmentName"_s, u"shot.png"_s } }),
            u"Alice attached shot.png to Fix login"_s, { alice, u"shot.png"_s, card });
        row("attachment removed", u"removeAttachmentFromCard"_s,
            with({ { u"attachmentName"_s, u"shot.png"_s } }), u"Alice removed shot.png from Fix login"_s,
            { alice, u"shot.png"_s, card });
        row("checklist added", u"addChecklistToCard"_s, with({ { u"checklistName"_s, u"QA"_s } }),
            u"Alice added QA to Fix login"_s, { alice, u"QA"_s, card });
        row("checklist removed", u"removeChecklistFromCard"_s, with({ { u"checklistName"_s, u"QA"_s } }),
            u"Alice removed QA from Fix login"_s, { alice, u"QA"_s, card });
        row("list created", u"createList"_s,
            { { u"creator"_s, alice }, { u"listName"_s, u"Done"_s }, { u"boardName"_s, u"Roadmap"_s } },
            u"Alice added the list Done to Roadmap"_s, { alice, u"Done"_s, u"Roadmap"_s });
        row("list changed", u"updateList"_s, { { u"creator"_s, alice }, { u"listName"_s, u"Done"_s } },
            u"Alice changed the list Done"_s, { alice, u"Done"_s });
        const QVariantMap onBoard { { u"creator"_s, alice }, { u"boardName"_s, u"Roadmap"_s } };
        const auto boardWith = [&onBoard](const QVariantMap &more) {
            QVariantMap all = onBoard;
            all.insert(more);
            return all;
        };
        row("board created", u"createBoard"_s, onBoard, u"Alice created Roadmap"_s, { alice, u"Roadmap"_s });
        // memberAddedId equal to the creator's identifier "alice" gives "joined"; it is a plain
        // attribute, so no member is made for it.
        row("joined board", u"addMemberToBoard"_s, boardWith({ { u"memberAddedId"_s, u"alice"_s } }),
            u"Alice joined Roadmap"_s, { alice, u"Roadmap"_s });
        row("added to board", u"addMemberToBoard"_s, boardWith({ { u"memberAdded"_s, u"Bob"_s } }),
            u"Alice added Bob to Roadmap"_s, { alice, u"Bob"_s, u"Roadmap"_s });
        // No member added, so "(unknown member)" stands in the sentence and is reported once.
        row("added unknown to board", u"addMemberToBoard"_s, onBoard,
            u"Alice added (unknown member) to Roadmap"_s, { alice, u"Roadmap"_s });
        row("left board", u"removeMemberFromBoard"_s, boardWith({ { u"member"_s, alice } }),
            u"Alice left Roadmap"_s, { alice, u"Roadmap"_s });
        row("removed from board", u"removeMemberFromBoard"_s, boardWith({ { u"member"_s, u"Bob"_s } }),
            u"Alice removed Bob from Roadmap"_s, { alice, u"Bob"_s, u"Roadmap"_s });
        row("board into organization", u"addToOrganizationBoard"_s,
            boardWith({ { u"organizationName"_s, u"Acme"_s } }), u"Alice added Roadmap to Acme"_s,
            { alice, u"Roadmap"_s, u"Acme"_s });
        row("board out of organization", u"removeFromOrganizationBoard"_s, onBoard,
            u"Alice removed Roadmap from its organization"_s, { alice, u"Roadmap"_s });
        row("organization created", u"createOrganization"_s,
            { { u"creator"_s, alice }, { u"organizationName"_s, u"Acme"_s } }, u"Alice created Acme"_s,
            { alice, u"Acme"_s });
        row("organization updated", u"updateOrganization"_s,
            { { u"creator"_s, alice }, { u"organizationName"_s, u"Acme"_s } }, u"Alice updated Acme"_s,
            { alice, u"Acme"_s });
        // "you" is bold here and in the added-to-card row, but not in the organization,
        // removed-from or mentioned rows.
        row("added you to a board", u"addedToBoard"_s, onBoard, u"Alice added you to the board Roadmap"_s,
            { alice, u"you"_s, u"Roadmap"_s });
        // The first "you" lies inside "Bayou", so only the names are bold, following the
        // first-occurrence rule above.
        row("you inside a name", u"addedToBoard"_s,
            { { u"creator"_s, u"Bayou"_s }, { u"boardName"_s, u"Roadmap"_s } },
            u"Bayou added you to the board Roadmap"_s, { u"Bayou"_s, u"Roadmap"_s });
        row("added you to a card", u"addedToCard"_s, base, u"Alice added you to the card Fix login"_s,
            { alice, u"you"_s, card });
        row("added you to an organization", u"addedToOrganization"_s,
            { { u"creator"_s, alice }, { u"organizationName"_s, u"Acme"_s } },
            u"Alice added you to the organization Acme"_s, { alice, u"Acme"_s });
        row("board closed", u"closeBoard"_s, onBoard, u"Alice closed the board Roadmap"_s,
            { alice, u"Roadmap"_s });
        row("removed you from a board", u"removedFromBoard"_s, onBoard,
            u"Alice removed you from the board Roadmap"_s, { alice, u"Roadmap"_s });
        row("removed you from a card", u"removedFromCard"_s, base,
            u"Alice removed you from the card Fix login"_s, { alice, card });
        row("removed you from an organization", u"removedFromOrganization"_s,
            { { u"creator"_s, alice }, { u"organizationName"_s, u"Acme"_s } },
            u"Alice removed you from the organization Acme"_s, { alice, u"Acme"_s });
        row("mentioned", u"mentionedOnCard"_s, base, u"Alice mentioned you on the card Fix login"_s,
            { alice, card });
        row("pinned", u"addBoardsPinnedToMember"_s, onBoard, u"Alice pinned the board Roadmap"_s,
            { alice, u"Roadmap"_s });
        row("board copied", u"copyBoard"_s, boardWith({ { u"boardSourceName"_s, u"Old plans"_s } }),
            u"Alice copied this board from Old plans"_s, { alice, u"Old plans"_s });
        row("card copied", u"copyCard"_s,
            with({ { u"cardSourceName"_s, u"Fix login v1"_s }, { u"listName"_s, u"To Do"_s } }),
            u"Alice copied Fix login from Fix login v1 in list To Do"_s,
            { alice, card, u"Fix login v1"_s, u"To Do"_s });
        row("comment copied", u"copyCommentCard"_s,
            { { u"creator"_s, alice }, { u"member"_s, u"Bob"_s }, { u"cardSourceName"_s, u"Old card"_s },
                { u"listName"_s, u"To Do"_s } },
            u"Alice copied comment by Bob from Old card in list To Do"_s,
            { alice, u"Bob"_s, u"Old card"_s, u"To Do"_s });
        // With no source board name the sentence falls back to "another board".
        row("card came from another board", u"moveCardToBoard"_s, base,
            u"Alice transferred Fix login from another board"_s, { alice, card });
        row("card came from a named board", u"moveCardToBoard"_s,
            with({ { u"boardSourceName"_s, u"Ideas"_s } }), u"Alice transferred Fix login from Ideas"_s,
            { alice, card, u"Ideas"_s });
        row("card went to a board", u"moveCardFromBoard"_s, with({ { u"boardName"_s, u"Roadmap"_s } }),
            u"Alice transferred Fix login from Roadmap"_s, { alice, card, u"Roadmap"_s });
        row("converted", u"convertToCardFromCheckItem"_s, with({ { u"cardSourceName"_s, u"Epic"_s } }),
            u"Alice converted Fix login from a checklist item on Epic"_s, { alice, card, u"Epic"_s });
        row("gave up ownership", u"removeAdminFromBoard"_s, boardWith({ { u"member"_s, alice } }),
            u"Alice gave up ownership of Roadmap"_s, { alice, u"Roadmap"_s });
        row("made a normal user", u"removeAdminFromBoard"_s, boardWith({ { u"member"_s, u"Bob"_s } }),
            u"Alice made Bob a normal user on Roadmap"_s, { alice, u"Bob"_s, u"Roadmap"_s });
        row("attachment deleted", u"deleteAttachmentFromCard"_s,
            with({ { u"attachmentName"_s, u"shot.png"_s } }), u"Alice deleted shot.png"_s,
            { alice, u"shot.png"_s });
        // A due-soon row has no creator; the sentence uses the short month, the day and the
        // locale's short time, and only the card is bold.
        row("due soon", u"cardDueSoon"_s,
            { { u"cardName"_s, card },
                { u"cardDueDate"_s, QDateTime(QDate(2024, 5, 11), QTime(15, 0), Qt::UTC) } },
            u"Fix login is due May 11 at "_s + QLocale().toString(QTime(15, 0), QLocale::ShortFormat),
            { card });
        // Percent signs and placeholders in names are copied as they stand, not read as format
        // markers.
        row("names keep their percent signs", u"commentCard"_s,
            { { u"creator"_s, u"100%@ Al %1"_s }, { u"cardName"_s, u"%@ and %2"_s } },
            u"100%@ Al %1 on %@ and %2"_s, { u"100%@ Al %1"_s, u"%@ and %2"_s });
        // Tags and ampersands in names stay plain text in both the plain and the styled sentence.
        row("markup stays text", u"commentCard"_s,
            { { u"creator"_s, alice }, { u"cardName"_s, u"<b>x</b> & y"_s } }, u"Alice on <b>x</b> & y"_s,
            { alice, u"<b>x</b> & y"_s });
    }
    void sentences()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, attributes);
        QFETCH(QString, sentence);
        QFETCH(QStringList, bold);
        QFETCH(QStringList, grey);
        PNPAction *a = action(type, attributes);
        // Made after the action is built, so only reports raised while the sentence is built are
        // counted.
        CrashReports reports;
        QCOMPARE(a->actionText(), sentence);
        // Building the sentence leaves it in the cached text too.
        QCOMPARE(a->cachedActionText(), sentence);
        // A member the sentence names but the store lacks is reported once, when the sentence is built.
        QCOMPARE(reports.messages().size(), sentence.contains(u"(unknown member)") ? 1 : 0);
        const PNPAttributedString styled = a->attributedActionText();
        QCOMPARE(styled.string(), sentence);
        QCOMPARE(boldTexts(styled), bold);
        QCOMPARE(greyTexts(styled), grey);
        // Every run, bold or not, uses Helvetica at 15 points.
        for (const PNPAttributedString::Run &run : styled.runs()) {
            QCOMPARE(run.attributes.font->family, u"Helvetica"_s);
            QCOMPARE(run.attributes.font->pointSize, 15.0);
        }
        QVERIFY(a->cachedAttributedActionText().isValid());
    }

    // Each row gives only the update's own attributes; boardUpdateSentences adds the creator Alice
    // and the board Roadmap.
    void boardUpdateSentences_data()
    {
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("bold");
        const QStringList ab { u"Alice"_s, u"Roadmap"_s };
        QTest::newRow("renamed") << QVariantMap { { u"oldName"_s, u"Plans"_s } }
                                 << u"Alice renamed Roadmap (from Plans)"_s
                                 << QStringList { u"Alice"_s, u"Roadmap"_s, u"Plans"_s };
        // An empty old description still counts as a description change.
        QTest::newRow("description") << QVariantMap { { u"oldDesc"_s, QString(u""_s) } }
                                     << u"Alice changed description of Roadmap"_s << ab;
        QTest::newRow("closed") << QVariantMap { { u"oldClosed"_s, false }, { u"boardClosed"_s, true } }
                                << u"Alice closed Roadmap"_s << ab;
        QTest::newRow("re-opened") << QVariantMap { { u"oldClosed"_s, true }, { u"boardClosed"_s, false } }
                                   << u"Alice re-opened Roadmap"_s << ab;
        QTest::newRow("voting disabled")
            << QVariantMap { { u"oldPrefsVoting"_s, u"members"_s }, { u"boardPrefsVoting"_s, u"disabled"_s } }
            << u"Alice disabled voting on Roadmap"_s << ab;
        QTest::newRow("voting for members")
            << QVariantMap { { u"oldPrefsVoting"_s, u"disabled"_s }, { u"boardPrefsVoting"_s, u"members"_s } }
            << u"Alice made voting on Roadmap available to its members"_s << ab;
        QTest::newRow("commenting for observers")
            << QVariantMap { { u"oldPrefsComments"_s, u"members"_s },
                   { u"boardPrefsComments"_s, u"observers"_s } }
            << u"Alice made commenting on Roadmap available to its members and observers"_s << ab;
        QTest::newRow("inviting for admins")
            << QVariantMap { { u"oldPrefsInvitations"_s, u"members"_s },
                   { u"boardPrefsInvitations"_s, u"admins"_s } }
            << u"Alice made inviting on Roadmap available to its admins"_s << ab;
        QTest::newRow("inviting for nobody") << QVariantMap { { u"oldPrefsInvitations"_s, u"members"_s },
            { u"boardPrefsInvitations"_s, u"none"_s } }
                                             << u"Alice disabled inviting on Roadmap"_s << ab;
        QTest::newRow("made public") << QVariantMap { { u"oldPrefsPermissionLevel"_s, u"private"_s },
            { u"boardPrefsPermissionLevel"_s, u"public"_s } }
                                     << u"Alice made Roadmap visible to the public"_s << ab;
        QTest::newRow("made org") << QVariantMap { { u"oldPrefsPermissionLevel"_s, u"private"_s },
            { u"boardPrefsPermissionLevel"_s, u"org"_s } }
                                  << u"Alice made Roadmap visible to org"_s << ab;
        QTest::newRow("made private") << QVariantMap { { u"oldPrefsPermissionLevel"_s, u"public"_s },
            { u"boardPrefsPermissionLevel"_s, u"private"_s } }
                                      << u"Alice made Roadmap visible to its members"_s << ab;
        // An audience value the code does not know gives an empty audience, so the sentence ends
        // in "to " with its trailing space.
        QTest::newRow("unknown audience")
            << QVariantMap { { u"oldPrefsVoting"_s, u"members"_s }, { u"boardPrefsVoting"_s, u"martians"_s } }
            << u"Alice made voting on Roadmap available to "_s << ab;
        QTest::newRow("self join on")
            << QVariantMap { { u"oldPrefsSelfJoin"_s, false }, { u"boardPrefsSelfJoin"_s, true } }
            << u"Alice enabled self join on Roadmap"_s << ab;
        QTest::newRow("self join off")
            << QVariantMap { { u"oldPrefsSelfJoin"_s, true }, { u"boardPrefsSelfJoin"_s, false } }
            << u"Alice disabled self join on Roadmap"_s << ab;
        // With no old value of any kind the sentence falls back to "changed".
        QTest::newRow("anything else") << QVariantMap() << u"Alice changed Roadmap"_s << ab;
    }
    void boardUpdateSentences()
    {
        QFETCH(QVariantMap, attributes);
        QFETCH(QString, sentence);
        QFETCH(QStringList, bold);
        attributes.insert(u"creator"_s, u"Alice"_s);
        attributes.insert(u"boardName"_s, u"Roadmap"_s);
        PNPAction *a = action(u"updateBoard"_s, attributes);
        QCOMPARE(a->actionText(), sentence);
        QCOMPARE(boldTexts(a->attributedActionText()), bold);
    }

    // The step points: under 10 seconds (future included) is "just now", 10 to 59 is "a minute
    // ago", then rounded minutes (90 s gives 2, 3580 s gives 60), rounded hours from one hour
    // (5400 s gives 2), "yesterday" from one day, rounded days (60 h gives 3), and from three days
    // the formatter's own date pattern.
    void relativeTimes_data()
    {
        QTest::addColumn<double>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("in the future") << -120.0 << u"just now"_s;
        QTest::newRow("now") << 0.0 << u"just now"_s;
        QTest::newRow("9.9 s") << 9.9 << u"just now"_s;
        QTest::newRow("10 s") << 10.0 << u"a minute ago"_s;
        QTest::newRow("59 s") << 59.0 << u"a minute ago"_s;
        QTest::newRow("60 s") << 60.0 << u"1 minute ago"_s;
        QTest::newRow("89 s") << 89.0 << u"1 minute ago"_s;
        QTest::newRow("90 s") << 90.0 << u"2 minutes ago"_s;
        QTest::newRow("59 min 40 s") << 3580.0 << u"60 minutes ago"_s;
        QTest::newRow("1 h") << 3600.0 << u"1 hour ago"_s;
        QTest::newRow("1.5 h") << 5400.0 << u"2 hours ago"_s;
        QTest::newRow("just under a day") << 86399.0 << u"24 hours ago"_s;
        QTest::newRow("1 day") << 86400.0 << u"yesterday"_s;
        QTest::newRow("36 h") << 36 * 3600.0 << u"yesterday"_s;
        QTest::newRow("2 days") << 172800.0 << u"2 days ago"_s;
        QTest::newRow("60 h") << 60 * 3600.0 << u"3 days ago"_s;
        QTest::newRow("just under 3 days") << 259199.0 << u"3 days ago"_s;
        QTest::newRow("3 days") << 259200.0 << u"May 7 2024"_s;
    }
    void relativeTimes()
    {
        QFETCH(double, secondsAgo);
        QFETCH(QString, text);
        const PNPDateFormatter formatter(u"MMM d yyyy"_s);
        // Seconds become milliseconds before the shift back from the fixed now, so a negative
        // value gives a time in the future.
        QCOMPARE(formatter.relativeTimeStringFromDate(now.addMSecs(qint64(-secondsAgo * 1000))), text);
    }

    void dueDateText()
    {
        const QDateTime due(QDate(2024, 12, 3), QTime(9, 5), Qt::UTC);
        // A due date is written as short month, day, "at" and the locale's short time.
        QCOMPARE(PNPAction::formatDueDate(due),
            u"Dec 3 at "_s + QLocale().toString(QTime(9, 5), QLocale::ShortFormat));
        // An invalid date gives an empty text.
        QVERIFY(PNPAction::formatDueDate(QDateTime()).isEmpty());
    }

    void sentenceIsCachedUntilCleared()
    {
        PNPAction *a
            = action(u"commentCard"_s, { { u"creator"_s, u"Alice"_s }, { u"cardName"_s, u"One"_s } });
        // The first call builds the sentence and caches it.
        QCOMPARE(a->actionText(), u"Alice on One"_s);
        a->setCardName(u"Two"_s);
        // Changing the card name leaves the cached sentence as it was.
        QCOMPARE(a->actionText(), u"Alice on One"_s);
        // buildActionTextString builds the sentence afresh from the current attributes, without
        // reading the cache.
        QCOMPARE(a->buildActionTextString(), u"Alice on Two"_s);
        a->setCachedActionText(QString());
        // A null cached text makes actionText build and cache the sentence again.
        QCOMPARE(a->actionText(), u"Alice on Two"_s);
    }

    void commentText()
    {
        PNPAction *a = action(u"commentCard"_s, { { u"commentText"_s, u"Looks good\nto me"_s } });
        const std::optional<PNPAttributedString> text = a->attributedCommentText();
        QVERIFY(text);
        QCOMPARE(text->string(), u"Looks good\nto me"_s);
        // A comment is one run in non-bold Helvetica 15, and its line break is kept.
        QCOMPARE(text->runs().size(), 1);
        QCOMPARE(text->runs().first().attributes.font, (PNPTextFont { u"Helvetica"_s, 15, false }));
        QVERIFY(a->cachedAttributedCommentText().isValid());
        PNPAction *empty = action(u"createCard"_s, {});
        // An action without comment text gives no styled comment and leaves the cache invalid.
        QVERIFY(!empty->attributedCommentText());
        QVERIFY(!empty->cachedAttributedCommentText().isValid());
    }

    void relatedEntitiesAreFoundOrStubbed()
    {
        PNPCard *existing = m_store->make<PNPCard>(u"c1"_s);
        existing->setName(u"Known"_s);
        PNPAction *a = action(u"createCard"_s,
            { { u"cardId"_s, u"c1"_s }, { u"cardName"_s, u"Old name"_s }, { u"listId"_s, u"l1"_s },
                { u"listName"_s, u"To Do"_s }, { u"boardId"_s, u"b1"_s }, { u"boardName"_s, u"Roadmap"_s },
                { u"memberId"_s, u"m1"_s }, { u"attachmentId"_s, u"at1"_s },
                { u"attachmentName"_s, u"a.png"_s },
                { u"attachmentUrl"_s, u"https://files.example/a.png"_s } });
        // The card is found by cardId, and the action's own card name does not overwrite the
        // stored name.
        QCOMPARE(a->relatedCard(), existing);
        QCOMPARE(existing->name(), u"Known"_s);
        // No list "l1" exists, so one is made from listId and listName and also becomes the
        // action's list.
        PNPList *list = a->relatedList();
        QVERIFY(list);
        QCOMPARE(list->identifier(), u"l1"_s);
        QCOMPARE(list->name(), u"To Do"_s);
        QCOMPARE(a->list(), list);
        QCOMPARE(a->relatedBoard()->name(), u"Roadmap"_s);
        QCOMPARE(a->relatedMember()->identifier(), u"m1"_s);
        QVERIFY(a->hasAttachment());
        PNPAttachment *attachment = a->attachment();
        QCOMPARE(attachment->name(), u"a.png"_s);
        QCOMPARE(attachment->url(), u"https://files.example/a.png"_s);
        // A second call returns the same attachment object rather than making another.
        QCOMPARE(a->attachment(), attachment);
        QVERIFY(m_store->context()->save());
        // After saving, one card, one list and one attachment exist, so repeated lookups never
        // made duplicates.
        QCOMPARE(PNPCard::findAll().size(), 1);
        QCOMPARE(PNPList::findAll().size(), 1);
        QCOMPARE(PNPAttachment::findAll().size(), 1);

        PNPAction *bare = action(u"createCard"_s, {});
        bare->setIdentifier(u"bare"_s);
        // With no ids the action finds or makes nothing, so every lookup returns null.
        QCOMPARE(bare->relatedCard(), nullptr);
        QCOMPARE(bare->relatedMember(), nullptr);
        QCOMPARE(bare->attachment(), nullptr);
        QVERIFY(!bare->hasAttachment());
    }

    void newCommentAction()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b1"_s);
        PNPList *list = m_store->make<PNPList>(u"l1"_s);
        // The card reaches the board only through its list, which is where the new comment's board
        // comes from.
        list->setBoard(board);
        PNPCard *card = m_store->make<PNPCard>(u"c1"_s);
        card->setName(u"Fix login"_s);
        card->setList(list);
        PNPMember *me = m_store->make<PNPMember>(u"me"_s);
        me->setFullName(u"Alice"_s);
        // Builds a commentCard action from the card, the member and the text, copying the card's
        // identifier and name.
        PNPAction *comment = PNPAction::commentActionForCard(card, me, u"On it"_s);
        QCOMPARE(comment->type(), u"commentCard"_s);
        QCOMPARE(comment->commentText(), u"On it"_s);
        QCOMPARE(comment->card(), card);
        QCOMPARE(comment->cardId(), u"c1"_s);
        QCOMPARE(comment->cardName(), u"Fix login"_s);
        QCOMPARE(comment->board(), board);
        QCOMPARE(comment->memberCreator(), me);
        // The date comes from the model clock set in init.
        QCOMPARE(comment->date(), now);
        QCOMPARE(comment->actionText(), u"Alice on Fix login"_s);
    }

    void smallQueries()
    {
        PNPAction *a = action(u"updateCheckItemStateOnCard"_s,
            { { u"checkItemState"_s, u"complete"_s }, { u"unread"_s, true } });
        QVERIFY(a->checklistItemIsComplete());
        // unreadString writes the flag as "true" or "false".
        QCOMPARE(a->unreadString(), u"true"_s);
        a->setUnread(false);
        QCOMPARE(a->unreadString(), u"false"_s);
        QVERIFY(!a->isCardMoveAction());
        // A card move needs both listBeforeId and listAfterId; either one alone is not enough.
        a->setListBeforeId(u"l1"_s);
        QVERIFY(!a->isCardMoveAction());
        a->setListAfterId(u"l2"_s);
        QVERIFY(a->isCardMoveAction());
    }
};

QTEST_GUILESS_MAIN(RulesActionTextTest)
#include "tst_rules_action_text.moc"
