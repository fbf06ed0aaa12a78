// The phone's card screen: it grows out of the card's tile over the board and shrinks back into it when
// it closes (into a small square in the middle when the tile no longer shows).
#include "PNPBoardColumns.h"
#include "PNPBoardPhoneCardFrames.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"

#include <QTimer>

#include <utility>

namespace Frames = PNPBoardPhoneCardFrames;

std::optional<QRectF> PNPBoardPhoneViewController::tileFrameOnScreen(PNPCard *card) const
{
    PNPListView *listView
        = card && card->list() && columns() ? columns()->listViewForList(card->list()) : nullptr;
    const int row = listView ? columns()->indexPathForCardOrNilIfNotFound(card, card->list()) : -1;
    if (row < 0)
        return std::nullopt;
    Frames::Tile tile;
    tile.column = listView->frame();
    tile.rowsTop = listView->nameLabelHeight();
    // The rows' band is the column less its name label and bottom area, and it is never negative.
    tile.rowsHeight = qMax<qreal>(0, tile.column.height() - tile.rowsTop - listView->bottomAreaHeight());
    // Rows are summed one by one because card heights differ: heights 60 and 80 put row 2 at 140.
    for (int i = 0; i < row; ++i)
        tile.rowTop += columns()->heightForCardAtIndex(listView, i);
    tile.rowHeight = columns()->heightForCardAtIndex(listView, row);
    tile.rowsOffset = listView->contentOffsetY();
    // The column area's frame, scroll offset and scale carry the tile into view coordinates.
    return Frames::tileFrameOnScreen(tile, { scrollViewFrame(), columnAreaOffset(), columnAreaScale() });
}

QRectF PNPBoardPhoneViewController::frameForCard(PNPCard *card) const
{
    return Frames::frameForCard(tileFrameOnScreen(card), viewSize());
}

QRectF PNPBoardPhoneViewController::frameForCardAfterScrollingToIt(PNPCard *card)
{
    // A list without a column cannot be scrolled to, so the frame is taken as things stand.
    if (!card || !card->list() || !columns() || columns()->indexForList(card->list()) < 0)
        return frameForCard(card);
    // Unanimated, so the frame read at the end reflects the new offsets.
    scrollToList(card->list(), false);
    PNPListView *listView = columns()->listViewForList(card->list());
    const int row = listView ? columns()->indexPathForCardOrNilIfNotFound(card, card->list()) : -1;
    if (row >= 0) {
        qreal top = 0;
        for (int i = 0; i < row; ++i)
            top += columns()->heightForCardAtIndex(listView, i);
        // The row's own band within the table is brought into view.
        makeTableRectVisible(listView, top, columns()->heightForCardAtIndex(listView, row));
    }
    return frameForCard(card);
}

void PNPBoardPhoneViewController::displayCard(PNPCard *card, bool knownToBeVisible)
{
    // Only one card screen at a time; a second request is dropped.
    if (currentCardController() || !card)
        return;
    cancelEditing();
    const QRectF start = knownToBeVisible ? frameForCard(card) : frameForCardAfterScrollingToIt(card);
    presentCardScreen(card, PNPPresentationStyle::FullScreen);
    // Frames are in the board's view, and the view's top in the window shifts them into window
    // coordinates.
    growCardScreenFrom(start.translated(0, viewTopInWindow()));
}

PNPPresentation *PNPBoardPhoneViewController::cardPresentation() const
{
    PNPCardViewController *cardScreen = currentCardController();
    PNPNavigationController *container
        = cardScreen ? cardScreen->cardScreen()->navigationController() : nullptr;
    return container ? container->presentation() : nullptr;
}

void PNPBoardPhoneViewController::growCardScreenFrom(const QRectF &frame)
{
    // A 310-wide frame on a 320-wide view gives about 0.97.
    const qreal scale = Frames::scaleForFrame(frame, viewSize().width());
    if (PNPPresentation *presentation = cardPresentation())
        return presentation->growFrom(frame, scale);
    // Asked while the window was changing its screens: the card screen is presented right after.
    QTimer::singleShot(0, this, [this, frame, scale] {
        // If there is still no presentation on the next turn, the screen does not grow.
        if (PNPPresentation *presentation = cardPresentation())
            presentation->growFrom(frame, scale);
    });
}

void PNPBoardPhoneViewController::dismissCurrentCardAnimated(bool animated, std::function<void()> completion)
{
    PNPCardViewController *cardScreen = currentCardController();
    // With no card screen the completion runs at once.
    if (!cardScreen) {
        if (completion)
            completion();
        return;
    }
    if (completion)
        m_afterDismissingCard.append(std::move(completion));
    // A second dismissal joins the first, and its completion waits in the queue.
    if (m_dismissingCardController)
        return;
    m_dismissingCardController = true;
    PNPPresentation *presentation = cardPresentation();
    // Unanimated, or with no presentation to shrink, the screen closes at once.
    if (!animated || !presentation)
        return finishDismissingCard();
    // The tile is looked up now: it may have gone (archived, deleted, scrolled away) since the card opened.
    const QRectF target = frameForCard(cardScreen->card()).translated(0, viewTopInWindow());
    presentation->shrinkInto(target, Frames::scaleForFrame(target, viewSize().width()));
    // Closing waits out the presentation's transition so that the shrink finishes first.
    QTimer::singleShot(
        PNPPresentation::transitionDurationMs, this, &PNPBoardPhoneViewController::finishDismissingCard);
}

void PNPBoardPhoneViewController::finishDismissingCard()
{
    dismissPresentedCardScreen(false, [this] {
        m_dismissingCardController = false;
        // The queue is swapped out before it runs, so a completion that dismisses again starts a
        // fresh list.
        for (const std::function<void()> &completion : std::exchange(m_afterDismissingCard, {}))
            completion();
    });
}

void PNPBoardPhoneViewController::willDeleteCard(PNPCard *card)
{
    // Only the deletion of the open card closes its screen.
    if (currentCardController() && currentCardController()->card() == card)
        shouldDismissCardViewController(currentCardController());
}
