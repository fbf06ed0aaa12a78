// The tour's phone card screen: a demo card with its cover and details, the details expanded, its
// attachments and the viewer of one, the description page and its editor, a comment being written with the
// mention bar, the comment waiting for delivery, and the card menu.
#include "PNPAlertQueue.h"
#include "PNPAttachmentPreviewPhoneViewController.h"
#include "PNPAttachmentThumbnailsModel.h"
#include "PNPAttachmentsPhoneViewController.h"
#include "PNPBoard.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPCard.h"
#include "PNPCardActivityRowsModel.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardDescriptionViewController.h"
#include "PNPCardDetailsBlock.h"
#include "PNPCardPhoneViewController.h"
#include "PNPDescriptionPageHost.h"
#include "PNPDeviceProfile.h"
#include "PNPManagedObjectContext.h"
#include "PNPMemberAutocompleteView.h"
#include "PNPNavigationController.h"
#include "PNPReachability.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebPageHost.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomShell.h"
#include "PinloomTour.h"

#include <QPointer>

#include <memory>

namespace PinloomTourSteps {

// Fetches every board in the current managed object context and returns the first one named
// "Product Roadmap". It returns null when no board has that name.
PNPBoard *demoBoard()
{
    for (PNPBoard *board : PNPManagedObjectContext::current()->fetch<PNPBoard>())
        if (board->name() == QStringLiteral("Product Roadmap"))
            return board;
    return nullptr;
}

// The open card of the board with the most details to show.
PNPCard *richestCard(PNPBoard *board)
{
    PNPCard *richest = nullptr;
    // best starts at -1, so even a card with no details beats it. richest stays null only when
    // every card is archived or the board has none.
    qsizetype best = -1;
    for (PNPCard *card : board->cards()) {
        if (card->isArchived())
            continue;
        // Each item of a kind counts one, and a due date or a description counts one each. For
        // example, 2 labels, 1 member, a valid due date, 3 check items, no attachments and a
        // description give 2+1+1+3+0+1 = 8.
        const qsizetype details = card->labels().size() + card->members().size()
            + (card->due().isValid() ? 1 : 0) + card->badgesCheckItems() + card->attachments().size()
            + (card->desc().isEmpty() ? 0 : 1);
        // The comparison is strict, so on a tie the earlier card in board->cards() is kept.
        if (details > best) {
            best = details;
            richest = card;
        }
    }
    return richest;
}

void addCardSteps(PinloomTour &tour)
{
    // On a tablet only the tablet steps are added. None of the phone steps below are.
    if (tour.shell()->screens()->device()->isTablet())
        return addCardPadSteps(tour);
    PinloomTour *t = &tour;
    PNPWindowPresenter *presenter = tour.shell()->screens()->windowPresenter();
    PNPAlertQueue *alerts = tour.shell()->screens()->alertQueue();
    // The board stays under the card screen, so it is remembered once it is on top.
    auto opened = std::make_shared<QPointer<PNPBoardViewController>>();
    // Each call stores the board while it is the top screen. Once the card screen covers it, the
    // stored QPointer still gives the board, or null after the board is destroyed.
    const auto board = [t, opened] {
        if (auto *top = t->top<PNPBoardViewController>())
            *opened = top;
        return opened->data();
    };
    // Steps that call through this without a check rely on the phone card screen being the screen
    // that the tour's top lookup returns.
    const auto cardScreen = [t] { return t->top<PNPCardPhoneViewController>(); };
    const auto shown = [cardScreen] {
        PNPCardPhoneViewController *screen = cardScreen();
        return screen && !screen->activity()->isLoadingSubmodels();
    };

    tour.addStep(
        {},
        [presenter] {
            presenter->rootNavigationController()->pushViewController(
                new PNPBoardPhoneViewController(demoBoard(), PNPinloom::sharedPinloom()->authorizedMember()),
                false);
        },
        [board] { return board() && !board()->isReloading() && board()->isViewable(); });
    tour.addStep(
        QStringLiteral("card"), [board] { board()->displayCard(richestCard(demoBoard()), true); }, shown);
    tour.addStep(
        QStringLiteral("card-details-expanded"), [cardScreen] { cardScreen()->toggleDetails(); }, shown);
    const auto attachments = [t] { return t->top<PNPAttachmentsPhoneViewController>(); };
    tour.addStep(
        QStringLiteral("card-attachments"),
        [cardScreen] {
            PNPCardDetailsBlock *block = cardScreen()->detailsBlock();
            // The row is chosen by where the "attachments" key sits among the block's keys. It
            // therefore follows whatever detail rows this card has.
            block->selectRow(int(block->keys().indexOf(QStringLiteral("attachments"))));
        },
        [attachments] { return attachments() && attachments()->thumbnails()->rowCount() > 0; });
    const auto viewer = [t] { return t->top<PNPAttachmentPreviewPhoneViewController>(); };
    tour.addStep(
        QStringLiteral("card-attachment-viewer"),
        [attachments] {
            attachments()->didTapViewAttachmentButton(
                attachments()->thumbnails()->thumbnails().first().identifier);
        },
        [viewer] { return viewer() && viewer()->webView()->url().isValid(); });
    // Each back step checks that the screen below is on top again. After the viewer that is the
    // attachments screen, and after the attachments it is a loaded card screen.
    tour.addStep(
        {}, [viewer] { viewer()->backButtonTapped(); },
        [viewer, attachments] { return !viewer() && attachments(); });
    tour.addStep(
        {}, [attachments] { attachments()->backButtonTapped(); },
        [attachments, shown] { return !attachments() && shown(); });
    const auto descriptionScreen = [t] { return t->top<PNPCardDescriptionViewController>(); };
    tour.addStep(
        QStringLiteral("card-description"), [cardScreen] { cardScreen()->descriptionRowTapped(); },
        [descriptionScreen] {
            return descriptionScreen() && !descriptionScreen()->isEditingDescription()
                && descriptionScreen()->page()->pageHeight() > 0;
        });
    tour.addStep(
        QStringLiteral("card-description-editor"),
        [descriptionScreen] { descriptionScreen()->rightButtonTapped(); },
        [descriptionScreen] { return descriptionScreen()->isEditingDescription(); });
    tour.addStep(
        {}, [descriptionScreen] { descriptionScreen()->backButtonTapped(); },
        [descriptionScreen, shown] { return !descriptionScreen() && shown(); });
    tour.addStep(
        QStringLiteral("card-mention-bar"),
        [cardScreen] {
            cardScreen()->beginWritingComment();
            // Both numbers equal the text's length: 8 for "Thanks @" here, and 9 for "Thanks @a"
            // in the next step.
            cardScreen()->activity()->editComment({ QStringLiteral("Thanks @"), 8, 8 });
        },
        [cardScreen] {
            // Any feedback text from the autocomplete view counts as the mention bar being up.
            return cardScreen()->activity()->memberAutocompleteView()->feedbackText() != QString();
        });
    tour.addStep(
        QStringLiteral("card-mention-members"),
        [cardScreen] {
            // One letter after the at sign is what the next check expects to make the view offer
            // members.
            cardScreen()->activity()->editComment({ QStringLiteral("Thanks @a"), 9, 9 });
        },
        [cardScreen] { return cardScreen()->activity()->memberAutocompleteView()->isOfferingMembers(); });
    // The comment is added while the service cannot be reached, so that it waits as "queued".
    const auto setOffline = [](bool offline) { PNPReachability::instance()->setForcedOffline(offline); };
    tour.addStep(
        QStringLiteral("card-comment-queued"),
        [cardScreen, setOffline] {
            // Going offline has to come before the tap. The step then counts as done when the
            // screen is back to viewing and a local comment is cached.
            setOffline(true);
            cardScreen()->rightButtonTapped();
        },
        [cardScreen] {
            return cardScreen()->mode() == PNPCardScreenMode::Viewing
                && !cardScreen()->activity()->cachedSortedLocalComments().isEmpty();
        });
    tour.addStep(
        {}, [setOffline] { setOffline(false); }, [cardScreen] { return cardScreen()->isEditable(); });
    tour.addStep(
        QStringLiteral("card-menu"), [cardScreen] { cardScreen()->openMenu(); },
        [alerts] { return alerts->isActionSheetShowing(); });
    // The card menu is an action sheet in the alert queue. It is closed by answering it with its
    // cancel button's index.
    tour.addStep(
        {}, [alerts] { alerts->answerActionSheet(alerts->cancelButtonIndex()); },
        [alerts] { return !alerts->isActionSheetShowing(); });
    tour.addStep(
        {}, [board] { board()->dismissCurrentCardAnimated(false, {}); },
        [cardScreen] { return cardScreen() == nullptr; });
    tour.addStep(
        {}, [t] { t->topScreen()->navigationController()->popViewControllerAnimated(false); },
        [t] { return t->top<PNPBoardViewController>() == nullptr; });
}

} // namespace PinloomTourSteps
