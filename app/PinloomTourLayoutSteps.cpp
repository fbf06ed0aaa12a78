// The tour's board layouts on a demo board. Phone: zoomed in with its page indicator, a card opened from
// its tile, turned to landscape (no header, no paging), and adding a card (no header). Tablet: the
// notifications button counting unread notifications, the notifications and boards popovers, the boards
// popover after the tablet was turned, the focus the arrow keys move, and a member's popover at his picture
// in the sidebar (also after a turn).
#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPDeviceProfile.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

namespace PinloomTourSteps {

namespace {
// Returns the first stored board named "Product Roadmap", or nullptr when none is stored; the
// stored boards are searched again on every call.
PNPBoard *roadmap()
{
    for (PNPBoard *board : PNPManagedObjectContext::current()->fetch<PNPBoard>())
        if (board->name() == QStringLiteral("Product Roadmap"))
            return board;
    return nullptr;
}

// The header button's place in the window, as a tap on it reports it.
QRectF inWindow(const PNPBoardViewController *screen, const PNPBoardHeaderButton *button)
{
    // Header buttons report their y relative to the board view, so the view's top in the window is
    // added to it; e.g. a button at y 8 under a view that starts at 64 gives a rect at y 72, with
    // x and size unchanged.
    return QRectF(button->x(), button->y() + screen->viewTopInWindow(), button->width(), button->height());
}
} // namespace

// Adds the board area's steps in order; each named step that changes the board is followed by an
// unnamed one that undoes it, so the board is on top again, unrotated and with nothing over it,
// before the next named step.
void addBoardLayoutSteps(PinloomTour &tour)
{
    // The lambdas keep this raw pointer and the presenter and device pointers, so they must not
    // run after the tour or its shell is gone.
    PinloomTour *t = &tour;
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    PNPDeviceProfile *device = tour.shell()->screens()->device();
    const bool tablet = device->isTablet();
    // loaded holds only when a board is on top, has finished reloading, hides its loading
    // indicator and shows at least one list column.
    const auto loaded = [t] {
        auto *screen = t->top<PNPBoardViewController>();
        return screen && !screen->isReloading() && !screen->isLoadingIndicatorShown()
            && !screen->columns()->listViews().isEmpty();
    };
    const auto nothingPresented = [presenter] { return presenter->presentations().isEmpty(); };
    // Holds only when the newest presentation is a popover; an empty list gives false before
    // last() is read.
    const auto popoverShown = [presenter] {
        return !presenter->presentations().isEmpty() && presenter->presentations().last()->isPopover();
    };
    // The opening step has no name: it pushes a tablet or phone board screen for the demo board
    // and the signed-in member, without animation, then waits for loaded.
    tour.addStep(
        {},
        [presenter, tablet] {
            PNPMember *member = PNPinloom::sharedPinloom()->authorizedMember();
            // The cast gives both branches of the conditional the same pointer type.
            PNPBoardViewController *screen = tablet
                ? static_cast<PNPBoardViewController *>(new PNPBoardPadViewController(roadmap(), member))
                : new PNPBoardPhoneViewController(roadmap(), member);
            presenter->rootNavigationController()->pushViewController(screen, false);
        },
        loaded);

    if (!tablet) {
        const auto phone = [t] { return t->top<PNPBoardPhoneViewController>(); };
        tour.addStep(
            QStringLiteral("board-zoomed-in"),
            [phone] {
                phone()->setZoomedOut(false);
                // The second entry of listsAndListPlaceholders is scrolled to and the wait expects
                // page 1, so the board needs at least two entries and entry 1 maps to page 1.
                phone()->scrollToList(phone()->columns()->listsAndListPlaceholders().at(1).list, false);
            },
            [phone] { return !phone()->isZoomedOut() && phone()->currentPage() == 1; });
        // The board stays below the card screen it opens.
        const auto board = [presenter] {
            // Read from the root navigation controller's top rather than through phone, so the
            // board is still found while its card screen is shown.
            return qobject_cast<PNPBoardPhoneViewController *>(
                presenter->rootNavigationController()->topViewController());
        };
        // Selecting row 0 of the second column opens its first card; the wait holds once the board
        // has a current card controller.
        tour.addStep(
            QStringLiteral("board-card-from-tile"),
            [board] { board()->columns()->listViews().at(1)->didSelectRow(0); },
            [board] { return board()->currentCardController() != nullptr; });
        // Closes the card again and waits until the board no longer holds one.
        tour.addStep(
            {}, [board] { board()->dismissCurrentCard(); },
            [board] { return board()->currentCardController() == nullptr; });
        // The first rotation turns the phone, which hides the header and stops paging; the unnamed
        // step after it rotates again and waits for paging to return.
        tour.addStep(
            QStringLiteral("board-landscape"), [device] { device->rotate(); },
            [phone] { return phone()->isHeaderHidden() && !phone()->isPaging(); });
        tour.addStep(
            {}, [device] { device->rotate(); }, [phone] { return phone()->isPaging(); });
        // Starting a card in the second column hides the header, which the wait checks;
        // cancelEditing in the next step brings it back.
        tour.addStep(
            QStringLiteral("board-adding-card"),
            [phone] { phone()->columns()->listViews().at(1)->beginAddingCardButtonPressed(); },
            [phone] { return phone()->isHeaderHidden(); });
        tour.addStep(
            {}, [phone] { phone()->cancelEditing(); }, [phone] { return !phone()->isHeaderHidden(); });
    } else {
        // The board under its popovers.
        const auto pad = [presenter] {
            // As on the phone, the board is taken from the root navigation controller so that it
            // is still found while a popover is over it.
            return qobject_cast<PNPBoardPadViewController *>(
                presenter->rootNavigationController()->topViewController());
        };
        // Two notifications unread, the others read: the button counts the two.
        tour.addStep(
            QStringLiteral("board-notifications-badge"),
            [pad] {
                const QList<PNPAction *> notifications = pad()->member()->notifications();
                // Notifications 0 and 1 become unread and every later one read, so at least two
                // notifications are needed for the badge to read "2".
                for (qsizetype i = 0; i < notifications.size(); ++i)
                    notifications.at(i)->setUnread(i < 2);
                // The change is reported to the pad with no notifications controller passed, so
                // that it recomputes the badge from the flags just set.
                pad()->notificationsViewControllerDidChangeNotifications(nullptr);
            },
            [pad] { return pad()->notificationsButton()->badgeText() == QStringLiteral("2"); });
        // The tap carries the button's rect in window coordinates, as inWindow gives it.
        tour.addStep(
            QStringLiteral("board-notifications"),
            [pad] { pad()->didTapNotificationsButton(inWindow(pad(), pad()->notificationsButton())); },
            popoverShown);
        tour.addStep(
            QStringLiteral("board-boards-menu"),
            [pad] { pad()->didTapBoardsMenuButton(inWindow(pad(), pad()->boardsMenuButton())); },
            [pad, popoverShown] {
                // Besides a popover on top, the wait needs the current popover's anchor to start
                // right of the notifications button's left edge, which tells it apart from a
                // popover anchored at that button.
                return popoverShown() && pad()->currentPopoverController()
                    && pad()->currentPopoverController()->presentation()->anchor().left()
                    > pad()->notificationsButton()->x();
            });
        tour.addStep(
            QStringLiteral("board-boards-menu-turned"), [device] { device->rotate(); },
            [pad, presenter] {
                // After the turn the wait holds once the newest presentation's anchor equals the
                // anchor the pad now computes, so the popover has followed the turned layout.
                return pad()->currentPopoverController()
                    && presenter->presentations().last()->anchor() == pad()->currentPopoverAnchor();
            });
        tour.addStep(
            {},
            [pad, device] {
                // The popover is dismissed before turning back, so nothingPresented can hold once
                // the rotation is done.
                pad()->manuallyDismissCurrentPopoverAnimated(false);
                device->rotate();
            },
            nothingPresented);
        tour.addStep(
            QStringLiteral("board-keyboard-focus"),
            [pad] {
                // Three presses, two with (1, 0) and one with (0, 2); the wait only needs some
                // card to hold focus, not a particular one.
                pad()->didPressArrowKey(1, 0);
                pad()->didPressArrowKey(1, 0);
                pad()->didPressArrowKey(0, 2);
            },
            [pad] { return pad()->focusedCard() != nullptr; });
        // The second member's picture in the sidebar, where the view reports a tap on it.
        const auto memberPicture = [pad] {
            // The row's frame is moved into the window by the sidebar's x plus the inset and by
            // the view top, header height, section title and inset. Example: a row at (0, 50),
            // sidebar x 700, view top 20 and header 64 give (712, 50 + 20 + 64 + 30 + 12) = (712,
            // 176).
            constexpr qreal inset = 12, sectionTitle = 30;
            return pad()->sidebar()->members()->frameForRow(1).translated(pad()->sidebar()->x() + inset,
                pad()->viewTopInWindow() + pad()->header()->height() + sectionTitle + inset);
        };
        // The sidebar is shown without animation first, so the member's picture is visible before
        // it is tapped.
        tour.addStep(
            {}, [pad] { pad()->sidebar()->showSidebarAnimated(false); },
            [pad] { return pad()->sidebar()->isSidebarShowing(); });
        // Row 1 is passed both as the index and through memberPicture's frame, so both describe
        // the second member.
        tour.addStep(
            QStringLiteral("board-member-popover"),
            [pad, memberPicture] { pad()->didSelectMemberInSidebar(1, memberPicture()); },
            [pad, popoverShown] { return popoverShown() && pad()->currentPopoverMember(); });
        tour.addStep(
            QStringLiteral("board-member-popover-turned"), [device] { device->rotate(); },
            [pad, presenter] {
                // The same anchor check as after the boards popover's turn, now for the member
                // popover.
                return pad()->currentPopoverMember()
                    && presenter->presentations().last()->anchor() == pad()->currentPopoverAnchor();
            });
        tour.addStep(
            {},
            [pad, device] {
                // The popover, the sidebar and the rotation are all undone, so the board is back
                // in its starting orientation with nothing presented.
                pad()->manuallyDismissCurrentPopoverAnimated(false);
                pad()->sidebar()->hideSidebarAnimated(false);
                device->rotate();
            },
            nothingPresented);
    }
    // Both branches end with the board on top; it is popped without animation and the wait ends
    // once no board is on top.
    tour.addStep(
        {}, [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); },
        [t] { return t->top<PNPBoardViewController>() == nullptr; });
}

} // namespace PinloomTourSteps
