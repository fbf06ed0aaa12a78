// The tour's board screen: a demo board with its columns, a card carried over it, its sidebar out and a
// member carried from it onto a card, and each panel: a board never opened while offline, one the service
// does not know, and an archived board with its reopen button or either of its labels.
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPCard.h"
#include "PNPDeviceProfile.h"
#include "PNPDragSnapshot.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPReachability.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QElapsedTimer>

#include <memory>

namespace PinloomTourSteps {

namespace {
PNPBoard *storedBoard(const QString &name)
{
    for (PNPBoard *board : PNPManagedObjectContext::current()->fetch<PNPBoard>())
        if (board->name() == name)
            return board;
    return nullptr;
}

// A board of the store that the service has never heard of.
PNPBoard *unknownBoard()
{
    auto *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(QStringLiteral("0000000000000000000000ff"));
    board->setName(QStringLiteral("A board that was deleted"));
    return board;
}

// A board the device has never opened.
PNPBoard *neverOpenedBoard()
{
    auto *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(QStringLiteral("0000000000000000000000fe"));
    board->setName(QStringLiteral("A board never opened here"));
    return board;
}

// The signed-in member becomes a normal member of the board, as a live update would say.
void demoteSignedInMember(PNPBoardViewController *screen)
{
    for (PNPBoardMembership *membership : screen->board()->allMemberships())
        if (membership->member() == screen->member())
            membership->setMemberType(QStringLiteral("normal"));
    screen->boardChanged();
}

bool loaded(const PNPBoardViewController *screen)
{
    return screen && !screen->isReloading() && !screen->isLoadingIndicatorShown();
}

// A point in the scene over the column's row `row`, `down` points into it.
QPointF overRow(PNPBoardViewController *screen, int column, int row, qreal down)
{
    const PNPListView *listView = screen->columns()->listViews().at(column);
    const QRectF frame = screen->frameForListViewAtIndex(column);
    qreal y = frame.top() + listView->nameLabelHeight() - listView->contentOffsetY() + down;
    for (int i = 0; i < row; ++i)
        y += listView->cards()->heightAt(i);
    const PNPBoardDragController *drags = screen->drags();
    // The layer may be drawn reduced (the phone's overview).
    return drags->layerOrigin() + QPointF(frame.left() + 40 - drags->boardOffsetX(), y) * drags->layerScale();
}

// Where the tour drops a carried card: in the second column when it shows, else lower in the first.
QPointF dropPoint(PNPBoardViewController *screen)
{
    const bool secondShows
        = screen->frameForListViewAtIndex(1).left() + 60 < screen->drags()->layerSize().width();
    return secondShows ? overRow(screen, 1, 0, 10) : overRow(screen, 0, 2, 10);
}

constexpr int cardPointer = 1;
constexpr int memberPointer = 2;
} // namespace

void addBoardScreenSteps(PinloomTour &tour)
{
    PinloomTour *t = &tour;
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    const bool tablet = tour.shell()->screens()->device()->isTablet();
    const auto open = [presenter, tablet](PNPBoard *board) {
        PNPMember *member = PNPinloom::sharedPinloom()->authorizedMember();
        PNPBoardViewController *screen = tablet
            ? static_cast<PNPBoardViewController *>(new PNPBoardPadViewController(board, member))
            : new PNPBoardPhoneViewController(board, member);
        presenter->rootNavigationController()->pushViewController(screen, false);
    };
    const auto closed = [t] { return t->top<PNPBoardViewController>() == nullptr; };
    const auto close = [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); };

    tour.addStep(
        QStringLiteral("board"), [open] { open(storedBoard(QStringLiteral("Product Roadmap"))); },
        [t] {
            auto *screen = t->top<PNPBoardViewController>();
            return loaded(screen) && screen->isViewable() && !screen->columns()->listViews().isEmpty();
        });
    tour.addStep({}, close, closed);
    tour.addStep(
        QStringLiteral("board-not-found"), [open] { open(unknownBoard()); },
        [t] {
            auto *screen = t->top<PNPBoardViewController>();
            return loaded(screen) && screen->panel() == PNPBoardViewController::Panel::NotFound;
        });
    tour.addStep({}, close, closed);

    // The sidebar, once the board and its first page of activity are in.
    tour.addStep(
        {}, [open] { open(storedBoard(QStringLiteral("Product Roadmap"))); },
        [t] {
            auto *screen = t->top<PNPBoardViewController>();
            return loaded(screen) && screen->isViewable() && screen->hasLoadedFirstPageOfSubmodels()
                && !screen->isLoadingSubmodels();
        });
    // A card lifted and carried: its tile follows the finger, a placeholder holds the place it would take.
    const auto sinceLastMove = std::make_shared<QElapsedTimer>();
    tour.addStep(
        {},
        [t, sinceLastMove] {
            auto *screen = t->top<PNPBoardViewController>();
            screen->drags()->pressAndHold(cardPointer, overRow(screen, 0, 0, 10));
            sinceLastMove->start();
        },
        [t, sinceLastMove] {
            return t->top<PNPBoardViewController>()->drags()->isDraggingCards()
                && sinceLastMove->elapsed() > PNPBoardDragController::minimumMoveIntervalMs * 2;
        });
    tour.addStep(
        QStringLiteral("board-drag"),
        [t] {
            auto *screen = t->top<PNPBoardViewController>();
            screen->drags()->move(cardPointer, dropPoint(screen));
        },
        [t] {
            const PNPBoardDragController *drags = t->top<PNPBoardViewController>()->drags();
            return !drags->snapshotObjects().isEmpty()
                && qobject_cast<PNPDragSnapshot *>(drags->snapshotObjects().first())->isLifted();
        });
    tour.addStep(
        {}, [t] { t->top<PNPBoardViewController>()->drags()->cancel(cardPointer); },
        [t] { return t->top<PNPBoardViewController>()->drags()->snapshotObjects().isEmpty(); });

    tour.addStep(
        QStringLiteral("board-sidebar"),
        [t] { t->top<PNPBoardViewController>()->sidebar()->showSidebarAnimated(false); },
        [t] { return t->top<PNPBoardViewController>()->sidebar()->isSidebarShowing(); });
    // A member carried from the sidebar onto a card: the tile under him shows itself selected.
    tour.addStep(
        QStringLiteral("board-drag-member"),
        [t] {
            auto *screen = t->top<PNPBoardViewController>();
            const PNPBoardMembersModel *members = screen->sidebar()->members();
            const QRectF frame = members->frameForRow(0).translated(
                screen->drags()->layerOrigin() + QPointF(screen->sidebar()->x() + 16, 60));
            screen->drags()->pressAndHoldMember(memberPointer, frame.center(), members->pictureAt(0), frame);
            screen->drags()->move(memberPointer, overRow(screen, 0, 0, 20));
        },
        [t] {
            auto *screen = t->top<PNPBoardViewController>();
            const PNPListView *listView = screen->columns()->listViews().at(0);
            return screen->drags()->hoverCount(listView->cards()->entries().at(0).card) > 0;
        });
    tour.addStep(
        {}, [t] { t->top<PNPBoardViewController>()->drags()->cancel(memberPointer); },
        [t] { return t->top<PNPBoardViewController>()->drags()->snapshotObjects().isEmpty(); });
    tour.addStep({}, close, closed);

    const auto panelShows = [t](PNPBoardViewController::Panel panel) {
        return [t, panel] {
            auto *screen = t->top<PNPBoardViewController>();
            return loaded(screen) && screen->panel() == panel;
        };
    };
    const auto setOffline = [](bool offline) { PNPReachability::instance()->setForcedOffline(offline); };
    tour.addStep(
        QStringLiteral("board-not-cached"),
        [open, setOffline] {
            setOffline(true);
            open(neverOpenedBoard());
        },
        panelShows(PNPBoardViewController::Panel::NotCached));
    tour.addStep(
        {},
        [close, setOffline] {
            close();
            setOffline(false);
        },
        closed);

    // The archived demo board: the boards list does not load archived boards, so it is asked for here.
    tour.addStep(
        {},
        [] {
            PNPinloom *pinloom = PNPinloom::sharedPinloom();
            pinloom->getBoardsForMember(
                pinloom->authorizedMember(), QStringLiteral("closed"), pinloom,
                [](const QList<PNPManagedObject *> &) {}, [](PNPRequest *, const PNPError &) {});
        },
        [] { return storedBoard(QStringLiteral("Old Launch")) != nullptr; });
    tour.addStep(
        QStringLiteral("board-archived"), [open] { open(storedBoard(QStringLiteral("Old Launch"))); },
        panelShows(PNPBoardViewController::Panel::Archived));
    tour.addStep(
        QStringLiteral("board-archived-not-admin"),
        [t] { demoteSignedInMember(t->top<PNPBoardViewController>()); },
        [t] { return !t->top<PNPBoardViewController>()->cannotReopenBoardText().isEmpty(); });
    tour.addStep({}, close, closed);
    tour.addStep(
        QStringLiteral("board-archived-offline"),
        [open, setOffline] {
            PNPBoard *board = storedBoard(QStringLiteral("Old Launch"));
            board->setDateLastViewed(QDateTime::currentDateTimeUtc()); // seen before, so shown offline
            setOffline(true);
            open(board);
        },
        panelShows(PNPBoardViewController::Panel::Archived));
    tour.addStep(
        {},
        [close, setOffline] {
            close();
            setOffline(false);
        },
        closed);
}

} // namespace PinloomTourSteps
