/*
 * Builds the boards benchmark store in one pass. It opens a persistent store at the path and
 * creates a member and the organizations in the store's main context, then for each board its
 * lists, cards and actions. Every object is linked to its parent through setters and add…Object
 * calls, and the whole graph is saved once at the end. A store that does not open or a save that
 * fails ends the process through qFatal.
 */
#include "BoardsStoreFixture.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPOrganization.h"
#include "PNPPersistentStore.h"

// Declared extern in the header, so benchmarks can find the filled store's member by this
// identifier.
const QString boardsStoreMemberIdentifier = QStringLiteral("member0");

namespace {
constexpr int boardCount = 200;
constexpr int organizationCount = 10;
constexpr int listsPerBoard = 5;
constexpr int cardsPerBoard = 100;
constexpr int actionsPerBoard = 250;
} // namespace

// One member in ten organizations with 200 boards (every eleventh without an organization), each with 5
// lists, 100 cards and 250 actions.
void fillBoardsStore(const QString &path)
{
    PNPPersistentStore store(PNPModelRegistry::model(), path);
    if (!store.open())
        qFatal("store did not open");
    PNPManagedObjectContext *context = store.mainContext();
    auto *member = PNPMember::insertNew(context);
    member->setIdentifier(boardsStoreMemberIdentifier);
    member->setFullName(QStringLiteral("Alice Able"));
    QList<PNPOrganization *> organizations;
    for (int o = 0; o < organizationCount; ++o) {
        auto *organization = PNPOrganization::insertNew(context);
        organization->setIdentifier(QStringLiteral("org%1").arg(o));
        organization->setDisplayName(QStringLiteral("Organization %1").arg(o));
        member->addOrganizationsObject(organization);
        organizations.append(organization);
    }
    const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int b = 0; b < boardCount; ++b) {
        // Boards 0, 11, 22 and so on have no organization and are private. The others go round the
        // ten organizations by b % 10, so board 13 goes to org3.
        PNPOrganization *organization = b % 11 == 0 ? nullptr : organizations.at(b % organizationCount);
        PNPBoard *board = PNPBoard::boardWithName(QStringLiteral("Board %1").arg(b), organization,
            organization ? PNPBoard::visibilityOrg() : PNPBoard::visibilityPrivate(), context);
        board->setIdentifier(QStringLiteral("board%1").arg(b));
        member->addBoardsObject(board);
        QList<PNPList *> lists;
        for (int l = 0; l < listsPerBoard; ++l) {
            auto *list = PNPList::insertNew(context);
            list->setIdentifier(QStringLiteral("list%1-%2").arg(b).arg(l));
            list->setName(QStringLiteral("List %1").arg(l));
            // Positions are spaced 16384 apart starting at 16384, so list 0 sits at 16384 and list
            // 4 at 81920.
            list->setPos(16384.0 * (l + 1));
            list->setBoard(board);
            lists.append(list);
        }
        for (int c = 0; c < cardsPerBoard; ++c) {
            auto *card = PNPCard::insertNew(context);
            card->setIdentifier(QStringLiteral("card%1-%2").arg(b).arg(c));
            card->setName(QStringLiteral("Card %1 with a name of ordinary length").arg(c));
            card->setPos(16384.0 * (c + 1));
            // Cards are dealt round-robin over the lists, so each of the 5 lists gets 20 cards;
            // card 7 goes to list 2.
            card->setList(lists.at(c % listsPerBoard));
            card->setBoard(board);
        }
        for (int a = 0; a < actionsPerBoard; ++a) {
            auto *action = PNPAction::insertNew(context);
            action->setIdentifier(QStringLiteral("action%1-%2").arg(b).arg(a));
            action->setType(QStringLiteral("createCard"));
            // Action a of board b is offset b*250+a seconds from start, so board 2, action 3 is
            // 503 seconds in and no two actions share a date.
            action->setDate(start.addSecs(b * actionsPerBoard + a));
            action->setBoardId(board->identifier());
            action->setMemberCreator(member);
            board->addActionsObject(action);
        }
    }
    QString error;
    // One save for the whole graph; on failure the process aborts with the error text.
    if (!context->save(&error))
        qFatal("save failed: %s", qPrintable(error));
}
