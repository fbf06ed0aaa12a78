// The tour's board screen: a demo board with its columns, and the panel of a board the service does not
// know.
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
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
}

} // namespace PinloomTourSteps
