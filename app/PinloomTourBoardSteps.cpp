// The tour's board screen: a demo board with its columns and with its sidebar out, and each panel: a board
// never opened while offline, one the service does not know, and an archived board with its reopen button
// or either of its labels.
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPDeviceProfile.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPReachability.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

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
    tour.addStep(
        QStringLiteral("board-sidebar"),
        [t] { t->top<PNPBoardViewController>()->sidebar()->showSidebarAnimated(false); },
        [t] { return t->top<PNPBoardViewController>()->sidebar()->isSidebarShowing(); });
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
