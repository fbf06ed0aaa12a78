// The tour's lists and archive on a demo board: the add-list form, a column's menu (a popover on the
// tablet, an action sheet on the phone), and the board's archive with its cards and its lists.
#include "PNPAlertQueue.h"
#include "PNPArchivedCardsViewController.h"
#include "PNPArchivedListsViewController.h"
#include "PNPBoard.h"
#include "PNPBoardArchiveViewController.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

namespace PinloomTourSteps {

namespace {
// The first stored board with exactly that name, or nullptr when none matches.
PNPBoard *storedBoard(const QString &name)
{
    for (PNPBoard *board : PNPManagedObjectContext::current()->fetch<PNPBoard>())
        if (board->name() == name)
            return board;
    return nullptr;
}

// Archives the board's open cards of these names, so that the archive has a few to show.
void archiveCards(PNPBoard *board, const QStringList &names)
{
    // Every stored card is scanned; cards with no list, on another board, with an unlisted name or
    // already archived are skipped, so every open card that shares a listed name is archived and a
    // second run archives nothing new.
    for (PNPCard *card : PNPManagedObjectContext::current()->fetch<PNPCard>()) {
        if (!card->list() || card->list()->board() != board || !names.contains(card->name())
            || card->isArchived())
            continue;
        // The card is marked closed and then sent through updateCard; neither callback does
        // anything with the result.
        card->setClosed(true);
        PNPinloom::sharedPinloom()->updateCard(
            card, nullptr, [](PNPCard *) {}, [](PNPRequest *, const PNPError &) {});
    }
}
} // namespace

// Pushes the demo board, then shows the add-list form, a column's menu and the archive's two
// scopes, undoing each one before the next and popping the board at the end.
void addBoardListsSteps(PinloomTour &tour)
{
    PinloomTour *t = &tour;
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    const auto board = [t] { return t->top<PNPBoardViewController>(); };
    const auto loaded = [board] {
        PNPBoardViewController *screen = board();
        return screen && !screen->isReloading() && !screen->isLoadingIndicatorShown()
            && !screen->columns()->listViews().isEmpty();
    };
    const auto archive = [t] { return t->top<PNPBoardArchiveViewController>(); };
    const auto nothingPresented = [presenter] { return presenter->presentations().isEmpty(); };

    const bool tablet = tour.shell()->screens()->device()->isTablet();
    // The cards are archived before the board screen is created, so they are already closed when
    // the board first loads.
    tour.addStep(
        {},
        [presenter, tablet] {
            PNPBoard *roadmap = storedBoard(QStringLiteral("Product Roadmap"));
            archiveCards(roadmap, { QStringLiteral("Export boards as CSV"), QStringLiteral("Dark mode") });
            PNPMember *member = PNPinloom::sharedPinloom()->authorizedMember();
            PNPBoardViewController *screen = tablet
                ? static_cast<PNPBoardViewController *>(new PNPBoardPadViewController(roadmap, member))
                : new PNPBoardPhoneViewController(roadmap, member);
            presenter->rootNavigationController()->pushViewController(screen, false);
        },
        loaded);
    tour.addStep(
        QStringLiteral("board-add-list"),
        [board] {
            board()->createList();
            // The form is opened through createList and filled in; the wait compares addListView's
            // height with 88, so it depends on that exact layout value.
            board()->addListView()->setText(QStringLiteral("Release checklist"));
        },
        [board] { return board()->addListView()->height() == 88; });
    // Hides the form without animation and waits until the board no longer reports adding a list.
    tour.addStep(
        {}, [board] { board()->hideAddListViewAnimated(false); },
        [board] { return !board()->isAddingList(); });

    tour.addStep(
        QStringLiteral("board-list-menu"),
        [board] {
            // The second column's menu button, at its top right below the header.
            PNPBoardViewController *screen = board();
            // The tap rect is derived from the second column's frame: 40 in from its right edge,
            // 96 below its top, 36 square. Example: a column at (320, 0, 300, 600) gives (580, 96,
            // 36, 36).
            const QRectF column = screen->frameForListViewAtIndex(1);
            screen->columns()->listViews().at(1)->didTapMenuButton(
                QRectF(column.right() - 40, column.top() + 96, 36, 36));
        },
        [t, presenter] {
            // Either outcome ends the wait: a presentation, as for the tablet's popover, or the
            // alert queue's action sheet, as on the phone.
            return !presenter->presentations().isEmpty()
                || t->shell()->screens()->alertQueue()->isActionSheetShowing();
        });
    tour.addStep(
        {},
        [t, presenter] {
            PNPAlertQueue *alerts = t->shell()->screens()->alertQueue();
            // A showing sheet is answered with its cancel button; otherwise the first
            // presentation's navigation container is dismissed, which closes the popover.
            if (alerts->isActionSheetShowing())
                alerts->answerActionSheet(alerts->cancelButtonIndex());
            else
                presenter->dismissNavigationController(
                    presenter->presentations().first()->container(), false);
        },
        [t, nothingPresented] {
            // Both kinds must be gone before the archive steps start.
            return nothingPresented() && !t->shell()->screens()->alertQueue()->isActionSheetShowing();
        });

    tour.addStep(
        QStringLiteral("board-archive-cards"), [board] { board()->didTapArchiveButton(); },
        [archive] {
            PNPBoardArchiveViewController *screen = archive();
            // has_value holds once the archived cards are known, even when that list is empty.
            return screen && screen->cardsViewController()->allArchivedCards().has_value();
        });
    // Switching the scope to lists starts the same kind of wait, now for the archived lists.
    tour.addStep(
        QStringLiteral("board-archive-lists"),
        [archive] { archive()->setSelectedScope(PNPBoardArchiveViewController::Lists); },
        [archive] { return archive()->listsViewController()->archivedLists().has_value(); });
    // The archive is dismissed as a presented screen, so nothingPresented marks its end; the board
    // is popped last.
    tour.addStep(
        {}, [archive] { archive()->dismissViewControllerAnimated(false); }, nothingPresented);
    tour.addStep(
        {}, [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); },
        [board] { return board() == nullptr; });
}

} // namespace PinloomTourSteps
