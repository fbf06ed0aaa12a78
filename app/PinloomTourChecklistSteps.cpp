// The tour's checklists screen and card pickers. Phone: from a demo card's detail rows, the checklists
// (one added with items, one item checked), the labels, members and due-date pickers. Tablet: the
// checklists in a sheet with an item's menu, and the pickers as popovers (members, labels, due date,
// vote).
#include "PNPBoard.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardDetailsBlock.h"
#include "PNPCardDueDatePadViewController.h"
#include "PNPCardDueDatePhoneViewController.h"
#include "PNPCardLabelSelectViewController.h"
#include "PNPCardMemberSelectViewController.h"
#include "PNPCardPhoneViewController.h"
#include "PNPCardVoteViewController.h"
#include "PNPCheckItemMenuViewController.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPChecklistsPadViewController.h"
#include "PNPChecklistsPhoneViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPManagedObjectContext.h"
#include "PNPModalNavigationController.h"
#include "PNPNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QPointer>

#include <algorithm>

#include <memory>

namespace PinloomTourSteps {

namespace {
// A checklist on the screen's card when it has none.
void fillChecklists(PNPChecklistsViewController *screen)
{
    // A checklist is added only when the card has none. A card with checklists keeps them, and the
    // later steps use its first one.
    if (!screen->cachedSortedChecklists().isEmpty())
        return;
    screen->addChecklist();
}

bool checklistReady(PNPChecklistsViewController *screen)
{
    // A null screen gives false. Otherwise the first checklist must exist and have a non-empty
    // identifier.
    return screen && !screen->cachedSortedChecklists().isEmpty()
        && !screen->cachedSortedChecklists().first()->identifier().isEmpty();
}

void addItems(PNPChecklistsViewController *screen)
{
    // Items are added only while the first checklist has none. Each name goes through that
    // checklist's add view as if it were typed and confirmed with return.
    PNPChecklist *checklist = screen->cachedSortedChecklists().first();
    if (!checklist->items().isEmpty())
        return;
    for (const QString &name : { QStringLiteral("Write the release notes"),
             QStringLiteral("Check the translations of every screen before the build goes out"),
             QStringLiteral("Tag the release") })
        screen->addItemReturnPressed(screen->addViewFor(checklist), name);
}

// Once the service knows every item, the first is checked.
bool itemsReady(PNPChecklistsViewController *screen)
{
    const QList<PNPChecklistItem *> items = screen->cachedSortedChecklists().first()->items();
    // The size test comes first, so the check needs at least three items. Every one of them must
    // also have a non-empty identifier.
    return items.size() >= 3 && std::all_of(items.cbegin(), items.cend(), [](PNPChecklistItem *item) {
        return !item->identifier().isEmpty();
    });
}

void checkFirstItem(PNPChecklistsViewController *screen)
{
    PNPChecklist *checklist = screen->cachedSortedChecklists().first();
    // The check button of the first item in allItems is tapped only while that item is unchecked.
    // The picture's check then waits for that same item to be checked.
    if (!checklist->allItems().first()->isChecked())
        screen->didTapCheckButton(screen->viewFor(checklist->allItems().first()));
}

// Fills the screen's checklist with items and checks the first, picturing it: the same on both layouts.
template <class Screen> void addFilledChecklistSteps(PinloomTour &tour, Screen checklists)
{
    tour.addStep(
        {}, [checklists] { fillChecklists(checklists()); },
        [checklists] { return checklistReady(checklists()); });
    tour.addStep(
        {}, [checklists] { addItems(checklists()); }, [checklists] { return itemsReady(checklists()); });
    tour.addStep(
        QStringLiteral("checklists"), [checklists] { checkFirstItem(checklists()); },
        [checklists] {
            return checklists()->cachedSortedChecklists().first()->allItems().first()->isChecked();
        });
}

PNPMember *signedInMember()
{
    return PNPinloom::sharedPinloom()->authorizedMember();
}
} // namespace

void addChecklistAndPickerSteps(PinloomTour &tour)
{
    PinloomTour *t = &tour;
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    const bool tablet = tour.shell()->screens()->device()->isTablet();
    // The card is looked up again each time a step runs, not once when the steps are added.
    const auto card = [] { return richestCard(demoBoard()); };

    if (!tablet) {
        const auto cardScreen = [t] { return t->top<PNPCardPhoneViewController>(); };
        // The details are expanded first if they are collapsed. The row is then picked by where
        // the key sits among the block's keys.
        const auto open = [cardScreen](const QString &key) {
            PNPCardDetailsBlock *details = cardScreen()->detailsBlock();
            if (!details->isExpanded())
                cardScreen()->toggleDetails();
            details->selectRow(int(details->keys().indexOf(key)));
        };
        // Each picker and the checklists screen are closed by popping the top screen without
        // animation. Each step after it waits for the card to be loaded again.
        const auto back = [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); };
        const auto cardShown
            = [cardScreen] { return cardScreen() && !cardScreen()->activity()->isLoadingSubmodels(); };
        // The phone board is stored as it is pushed. Steps then reach it through this QPointer
        // rather than through the top screen.
        auto opened = std::make_shared<QPointer<PNPBoardViewController>>();
        tour.addStep(
            {},
            [presenter, opened] {
                auto *board = new PNPBoardPhoneViewController(demoBoard(), signedInMember());
                *opened = board;
                presenter->rootNavigationController()->pushViewController(board, false);
            },
            [opened] { return *opened && !(*opened)->isReloading() && (*opened)->isViewable(); });
        tour.addStep(
            {}, [opened, card] { (*opened)->displayCard(card(), true); }, cardShown);
        const auto checklists = [t] { return t->top<PNPChecklistsPhoneViewController>(); };
        // The checklists row is opened, and the shared steps run once the phone checklists screen
        // is on top.
        tour.addStep(
            {}, [open] { open(QStringLiteral("checklists")); },
            [checklists] { return checklists() != nullptr; });
        addFilledChecklistSteps(tour, checklists);
        tour.addStep({}, back, cardShown);
        tour.addStep(
            QStringLiteral("picker-labels"), [open] { open(QStringLiteral("labels")); },
            [t] { return t->top<PNPCardLabelSelectViewController>() != nullptr; });
        tour.addStep({}, back, cardShown);
        tour.addStep(
            QStringLiteral("picker-members"), [open] { open(QStringLiteral("members")); },
            [t] { return t->top<PNPCardMemberSelectViewController>() != nullptr; });
        tour.addStep({}, back, cardShown);
        tour.addStep(
            QStringLiteral("picker-due-date"), [open] { open(QStringLiteral("due")); },
            [t] { return t->top<PNPCardDueDatePhoneViewController>() != nullptr; });
        tour.addStep({}, back, cardShown);
        // The card is dismissed through the stored board. Then the last back pops the board until
        // no board screen is on top.
        tour.addStep(
            {}, [opened] { (*opened)->dismissCurrentCardAnimated(false, {}); },
            [cardScreen] { return cardScreen() == nullptr; });
        tour.addStep({}, back, [t] { return t->top<PNPBoardViewController>() == nullptr; });
        return;
    }

    // On the tablet the checklists (with an item's menu) show in a sheet of their own and the pickers as
    // popovers over the home screen, each alone; the card screen's tour shows them in the card.
    const auto root = [presenter] { return presenter->rootNavigationController(); };
    // Gives the navigation controller presented over the root, or null when nothing is presented.
    const auto presented = [presenter, root] { return presenter->presentedNavigationController(root()); };
    const auto checklists = [presented] {
        PNPNavigationController *sheet = presented();
        // qobject_cast gives null when the sheet's top controller is not the tablet checklists
        // screen.
        return sheet ? qobject_cast<PNPChecklistsPadViewController *>(sheet->topViewController()) : nullptr;
    };
    tour.addStep(
        {},
        [presenter, root, card] {
            // The tablet checklists screen goes inside a modal navigation controller and is
            // presented as a form sheet over the root, without animation.
            presenter->presentNavigationController(
                new PNPModalNavigationController(
                    new PNPChecklistsPadViewController(card(), signedInMember())),
                root(), PNPPresentationStyle::FormSheet, false);
        },
        [checklists] { return checklists() && checklists()->isVisible(); });
    addFilledChecklistSteps(tour, checklists);
    tour.addStep(
        QStringLiteral("checklists-item-menu"),
        [checklists] {
            PNPChecklistsPadViewController *screen = checklists();
            // at(1) takes the second check item of the first checklist, which exists because
            // itemsReady required three items. The menu is anchored to a fixed 44 by 44 rectangle
            // at 560,260.
            PNPCheckItemView *item = screen->viewFor(
                screen->cachedSortedCheckItems(screen->cachedSortedChecklists().first()).at(1));
            screen->checkItemMenuButtonTapped(item, QRectF(560, 260, 44, 44));
        },
        [checklists] { return checklists()->currentPopover() != nullptr; });
    tour.addStep(
        {}, [checklists] { checklists()->dismissCurrentPopover(); },
        [checklists] { return !checklists()->currentPopover(); });
    // The sheet is dismissed before any picker is shown, so presented() later refers only to the
    // picker popovers.
    tour.addStep(
        {}, [presenter, presented] { presenter->dismissNavigationController(presented(), false); },
        [presented] { return presented() == nullptr; });

    // Each picker goes inside a navigation controller with its bar hidden. It is presented as an
    // upward-arrow popover from a fixed 44 by 44 rectangle at 480,120 over the root, without
    // animation.
    const auto popover = [presenter, root](PNPViewController *screen) {
        auto *container = new PNPNavigationController(screen);
        container->setNavigationBarHidden(true);
        presenter->presentPopover(container, root(), QRectF(480, 120, 44, 44), ArrowUp, false);
    };
    const auto shownPopover
        = [presented] { return presented() && presented()->topViewController()->isVisible(); };
    const auto closePopover
        = [presenter, presented] { presenter->dismissNavigationController(presented(), false); };
    const auto noPopover = [presented] { return presented() == nullptr; };
    tour.addStep(
        QStringLiteral("picker-members"),
        [popover, card] {
            auto *picker = new PNPCardMemberSelectViewController(card(), signedInMember());
            // The members and labels pickers get a white background. The due-date and vote pickers
            // are presented as constructed.
            picker->setBackgroundColor(PNPPickerBackground::White);
            popover(picker);
        },
        shownPopover);
    tour.addStep({}, closePopover, noPopover);
    tour.addStep(
        QStringLiteral("picker-labels"),
        [popover, card] {
            auto *picker = new PNPCardLabelSelectViewController(card(), signedInMember());
            picker->setBackgroundColor(PNPPickerBackground::White);
            popover(picker);
        },
        shownPopover);
    tour.addStep({}, closePopover, noPopover);
    tour.addStep(
        QStringLiteral("picker-due-date"),
        [popover, card] { popover(new PNPCardDueDatePadViewController(card())); }, shownPopover);
    tour.addStep({}, closePopover, noPopover);
    tour.addStep(
        QStringLiteral("picker-vote"), [popover, card] { popover(new PNPCardVoteViewController(card())); },
        shownPopover);
    tour.addStep({}, closePopover, noPopover);
}

} // namespace PinloomTourSteps
