// The board screen and what is shown over it for the member's own requests (member management, settings)
// and for a push notification that opened the application.
#include "PNPBoard.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPMember.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

bool PNPBoardViewController::shouldPresentAddMembers()
{
    // Permission is checked before connectivity, so a member without the right sees the forbidden
    // alert even offline.
    if (!m_member || !m_member->canAddMembersToBoard(m_board)) {
        showAlert(addMembersForbiddenAlertTitle(), addMembersForbiddenAlertMessage());
        return false;
    }
    if (offline()) {
        showAlert(archiveOfflineAlertTitle(), addMembersOfflineAlertMessage());
        return false;
    }
    return true;
}

QString PNPBoardViewController::addMembersForbiddenAlertTitle()
{
    return u"Forbidden"_s;
}

QString PNPBoardViewController::addMembersForbiddenAlertMessage()
{
    return u"You do not have permission to add members to this board."_s;
}

QString PNPBoardViewController::addMembersOfflineAlertMessage()
{
    return u"You cannot add members while offline."_s;
}

PNPNavigationController *PNPBoardViewController::presentedScreenOverBoard() const
{
    // Returns null when there is no context, presenter or navigation controller.
    PNPScreenContext *context = PNPScreenContext::current();
    if (!context || !context->presenter || !navigationController())
        return nullptr;
    PNPNavigationController *presented
        = context->presenter->presentedNavigationController(navigationController());
    PNPCardViewController *cardScreen = currentCardController();
    // The card screen's own navigation controller does not count as a screen over the board.
    if (presented && cardScreen && cardScreen->cardScreen()->navigationController() == presented)
        return nullptr;
    return presented;
}

void PNPBoardViewController::didOpenAppFromRemoteNotification(const QVariantMap &payload)
{
    // The retry runs after a dismissal finishes and does nothing if the board screen is gone by
    // then.
    QPointer<PNPBoardViewController> self(this);
    const auto again = [self, payload] {
        if (self)
            self->didOpenAppFromRemoteNotification(payload);
    };
    // A screen over the board is dismissed first, then the whole payload is handled again.
    if (PNPNavigationController *presented = presentedScreenOverBoard()) {
        PNPScreenContext::shared().presenter->dismissNavigationController(
            presented, dismissesPresentedScreenAnimatedForPush(), again);
        return;
    }
    const QString boardIdentifier = payload.value(u"idBoard"_s).toString();
    // A payload without a board goes on only when notifications are shown for such pushes.
    if (boardIdentifier.isEmpty() && !showsNotificationsForPushWithoutBoard())
        return;
    PNPCard *card = nullptr;
    if (!boardIdentifier.isEmpty()) {
        PNPBoard *board = PNPBoard::findByIdentifier(boardIdentifier);
        if (board != m_board) {
            if (!board) {
                // An unknown board gets a new record with the payload's identifier so the screen
                // can switch to it.
                board = PNPBoard::insertNew();
                board->setIdentifier(boardIdentifier);
            }
            switchToBoard(board);
        }
        if (const QString cardIdentifier = payload.value(u"idCard"_s).toString(); !cardIdentifier.isEmpty()) {
            card = PNPCard::findByIdentifier(cardIdentifier);
            if (!card) {
                card = PNPCard::insertNew();
                card->setIdentifier(cardIdentifier);
                card->setBoard(board);
            }
            // The card already open is left as it is.
            if (currentCardController() && currentCardController()->card() == card)
                return;
        }
    }
    // Another open card is closed and the payload handled again; by then the board matches, so no
    // second switch happens.
    if (currentCardController()) {
        dismissCurrentCardAnimated(true, again);
        return;
    }
    if (card)
        shouldDisplayCard(card);
    if (boardIdentifier.isEmpty())
        showNotificationsForPush();
}
