// The tour's tablet card screen: the demo card opened from its board with its activity, its toolbar docked
// at the top, the bottom and in the middle, the description editor filling the header, the checklists and
// attachments tabs, and each popover of the toolbar (due date, vote, labels, members and the menu).
#include "PNPBoardPadViewController.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardPadViewController.h"
#include "PNPNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QPointer>

#include <memory>

namespace PinloomTourSteps {

// Adds the tablet steps, which addCardSteps calls instead of its phone steps on a tablet. They
// must stay in this order: the board, then the card, then each part of the card, and finally
// closing the card and then the board.
void addCardPadSteps(PinloomTour &tour)
{
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    // The board sits in a shared QPointer so every lambda copy sees the screen that the first step
    // makes. The QPointer goes null once that screen object is destroyed, which is what the last
    // step's check looks for.
    auto board = std::make_shared<QPointer<PNPBoardPadViewController>>();
    // Returns null until the board exists, and when the board's current card controller is not a
    // tablet card screen. The later steps call through it without a check, so each of them must
    // run while the card is open.
    const auto cardScreen = [board]() -> PNPCardPadViewController * {
        return *board ? dynamic_cast<PNPCardPadViewController *>((*board)->currentCardController()) : nullptr;
    };
    // The card counts as shown only when it is visible and its activity has stopped loading
    // submodels. This check is reused after opening the card and after going back to the first
    // tab.
    const auto shown = [cardScreen] {
        PNPCardPadViewController *screen = cardScreen();
        return screen && screen->isVisible() && !screen->activityViewController()->isLoadingSubmodels();
    };

    tour.addStep(
        {},
        [presenter, board] {
            auto *screen
                = new PNPBoardPadViewController(demoBoard(), PNPinloom::sharedPinloom()->authorizedMember());
            *board = screen;
            presenter->rootNavigationController()->pushViewController(screen, false);
        },
        [board] { return *board && !(*board)->isReloading() && (*board)->isViewable(); });
    tour.addStep(
        QStringLiteral("card-pad-activity"),
        [board] { (*board)->displayCard(richestCard(demoBoard()), true); }, shown);
    // The toolbar dragged as a member would: flicked up to the top, pulled down to the bottom, flicked back
    // up into the middle.
    const auto dragToolbar = [cardScreen](qreal translation, qreal velocity) {
        // The calls follow a real pan gesture in order: it begins, moves once by the translation,
        // then ends with the release velocity.
        cardScreen()->toolbarPanBegan();
        cardScreen()->toolbarPanMoved(translation);
        cardScreen()->toolbarPanEnded(velocity);
    };
    // A pull of 400 up and a flick up at 1500 dock the toolbar at the top. That dock is recognised
    // by the card having scrolled, meaning a scroll position above zero.
    tour.addStep(
        QStringLiteral("card-pad-dock-top"), [dragToolbar] { dragToolbar(-400, -1500); },
        [cardScreen] { return cardScreen()->scrollPosition() > 0; });
    // A pull of 1000 down and a flick down at 1500 dock the toolbar at the bottom. That dock is
    // recognised by the header asking for full screen.
    tour.addStep(
        QStringLiteral("card-pad-dock-bottom"), [dragToolbar] { dragToolbar(1000, 1500); },
        [cardScreen] { return cardScreen()->headerViewWantsFullScreen(); });
    // The middle dock is told apart from the top one by a scroll position of exactly zero. It is
    // told apart from the bottom one by the header no longer wanting full screen.
    tour.addStep(
        QStringLiteral("card-pad-dock-middle"), [dragToolbar] { dragToolbar(-100, -1500); },
        [cardScreen] {
            return !cardScreen()->headerViewWantsFullScreen() && cardScreen()->scrollPosition() == 0;
        });
    tour.addStep(
        QStringLiteral("card-pad-description-editor"),
        [cardScreen] { cardScreen()->didTapInside(PNPCardPadViewController::TapTarget::DescriptionPage); },
        [cardScreen] { return cardScreen()->isEditingDescription(); });
    // A tap outside ends the description editing before the tabs are switched.
    tour.addStep(
        {}, [cardScreen] { cardScreen()->didTapOutside(); },
        [cardScreen] { return !cardScreen()->isEditingDescription(); });
    // Tabs are picked by index. A non-null checklists controller marks tab 1 as open, and a
    // non-null attachments controller marks tab 2. Index 0 goes back and is checked again with
    // shown.
    tour.addStep(
        QStringLiteral("card-pad-checklists"), [cardScreen] { cardScreen()->selectTab(1); },
        [cardScreen] { return cardScreen()->checklistsViewController() != nullptr; });
    tour.addStep(
        QStringLiteral("card-pad-attachments"), [cardScreen] { cardScreen()->selectTab(2); },
        [cardScreen] { return cardScreen()->attachmentsViewController() != nullptr; });
    tour.addStep(
        {}, [cardScreen] { cardScreen()->selectTab(0); }, shown);

    using Button = PNPCardPadViewController::HeaderButton;
    // Each pair is a picture name and the header button that opens it.
    const std::pair<const char *, Button> popovers[] = { { "card-pad-due-date", Button::DueDate },
        { "card-pad-vote", Button::Vote }, { "card-pad-labels", Button::Labels },
        { "card-pad-members", Button::Members }, { "card-pad-menu", Button::Menu } };
    for (const auto &[picture, button] : popovers) {
        // Each popover is opened, pictured and then dismissed without animation. The next button
        // therefore starts with no popover open.
        tour.addStep(
            QString::fromLatin1(picture),
            [cardScreen, button] { cardScreen()->headerButtonTapped(int(button)); },
            [cardScreen] { return cardScreen()->currentPopoverController() != nullptr; });
        tour.addStep(
            {}, [cardScreen] { cardScreen()->manuallyDismissCurrentPopoverAnimated(false); },
            [cardScreen] { return !cardScreen()->currentPopoverController(); });
    }

    // A tap outside closes the card. The check waits until the board's current card controller is
    // no longer a tablet card screen.
    tour.addStep(
        {}, [cardScreen] { cardScreen()->didTapOutside(); },
        [cardScreen] { return cardScreen() == nullptr; });
    // The board is popped without animation. The check needs the shared QPointer to be null.
    tour.addStep(
        {}, [presenter] { presenter->rootNavigationController()->popViewControllerAnimated(false); },
        [board] { return board->isNull(); });
}

} // namespace PinloomTourSteps
