// The board screen at a desktop keyboard and mouse: the arrow keys move a focus between lists and cards,
// Enter opens the focused card, Escape closes what is shown over the board, and the wheel with Shift
// scrolls the board sideways.
#include "PNPBoardColumns.h"
#include "PNPBoardViewController.h"
#include "PNPCardViewController.h"
#include "PNPListView.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"

// The first press after no focus only places the focus, whatever the direction, and later presses
// move it. It returns false when nothing could be focused, so the key can go elsewhere.
bool PNPBoardViewController::didPressArrowKey(int columns, int rows)
{
    if (!m_columns || !isViewable())
        return false;
    const QList<PNPBoardColumns::ListEntry> &entries = m_columns->listsAndListPlaceholders();
    if (entries.isEmpty())
        return false;
    // With no focus yet, list 0 is taken. Otherwise the index moves by `columns` and is clamped to
    // the entries: at index 2 of 3 entries, +1 gives qBound(0, 3, 2) = 2 and stays on the last
    // list.
    int index = m_focusedListIndex < 0 ? 0 : qBound(0, m_focusedListIndex + columns, int(entries.size()) - 1);
    PNPListView *listView
        = entries.at(index).list ? m_columns->listViewForList(entries.at(index).list) : nullptr;
    if (!listView)
        return false; // a list being dragged
    // Row -1 is the list itself (its title).
    const int cards = m_columns->numberOfCardsInListView(listView);
    // A new focus starts on the title row (-1). A move is clamped to [-1, cards-1], so a list with
    // no cards keeps the focus on its title.
    const int row = m_focusedListIndex < 0 ? -1 : qBound(-1, m_focusedCardRow + rows, cards - 1);
    m_focusedListIndex = index;
    m_focusedCardRow = row;
    // The board scrolls sideways on a move between lists, or when it last scrolled to another
    // list.
    if (columns != 0 || m_scrolledToList != listView->list())
        scrollToList(listView->list(), true);
    if (row >= 0) {
        // `top` is the card's offset inside the list's table, the summed heights of the cards
        // above it.
        qreal top = 0;
        for (int i = 0; i < row; ++i)
            top += m_columns->heightForCardAtIndex(listView, i);
        makeTableRectVisible(listView, top, m_columns->heightForCardAtIndex(listView, row));
    }
    emit keyboardFocusChanged();
    return true;
}

PNPListView *PNPBoardViewController::focusedListView() const
{
    if (!m_columns || m_focusedListIndex < 0)
        return nullptr;
    const QList<PNPBoardColumns::ListEntry> &entries = m_columns->listsAndListPlaceholders();
    if (m_focusedListIndex >= entries.size() || !entries.at(m_focusedListIndex).list)
        return nullptr;
    return m_columns->listViewForList(entries.at(m_focusedListIndex).list);
}

PNPCard *PNPBoardViewController::focusedCard() const
{
    PNPListView *listView = focusedListView();
    if (!listView || m_focusedCardRow < 0 || m_focusedCardRow >= m_columns->numberOfCardsInListView(listView))
        return nullptr;
    return listView->cards()->entries().at(m_focusedCardRow).card;
}

QRectF PNPBoardViewController::keyboardFocusFrame() const
{
    PNPListView *listView = focusedListView();
    if (!listView)
        return {};
    const QRectF column = listView->frame();
    if (m_focusedCardRow < 0)
        return QRectF(column.left(), column.top(), column.width(), listView->nameLabelHeight());
    // Starts under the name label and is shifted up by the list's vertical scroll, so the frame
    // follows the card on screen.
    qreal y = column.top() + listView->nameLabelHeight() - listView->contentOffsetY();
    // Clamps a row left past the end when the list has fewer cards than when it was focused.
    const int row = qMin(m_focusedCardRow, m_columns->numberOfCardsInListView(listView) - 1);
    for (int i = 0; i < row; ++i)
        y += m_columns->heightForCardAtIndex(listView, i);
    return QRectF(column.left(), y, column.width(), m_columns->heightForCardAtIndex(listView, row));
}

bool PNPBoardViewController::didPressEnter()
{
    PNPCard *card = focusedCard();
    // Enter does nothing while a card screen is open.
    if (!card || currentCardController())
        return false;
    // Opens the card through the list view's own row selection.
    focusedListView()->didSelectRow(m_focusedCardRow);
    return true;
}

bool PNPBoardViewController::didPressEscape()
{
    // Escape closes the card first, then a screen presented over the board; false leaves the key
    // to others.
    if (currentCardController()) {
        dismissCurrentCard();
        return true;
    }
    if (PNPNavigationController *presented = presentedScreenOverBoard()) {
        PNPScreenContext::shared().presenter->dismissNavigationController(presented, true);
        return true;
    }
    return false;
}

void PNPBoardViewController::didScrollWheelSideways(qreal delta)
{
    // `most` is the furthest offset; content narrower than the view gives 0. For width 1000,
    // visible 400, offset 100 and delta 150: qBound(0, -50, 600) = 0.
    const qreal most = qMax<qreal>(0, contentWidth() - m_visibleWidth);
    setContentOffsetX(qBound<qreal>(0, m_columnAreaOffset - delta, most), false);
}

void PNPBoardViewController::makeTableRectVisible(PNPListView *listView, qreal top, qreal height)
{
    // The height left for cards between the name label and the bottom area.
    const qreal visible = qMax<qreal>(
        0, listView->frame().height() - listView->nameLabelHeight() - listView->bottomAreaHeight());
    qreal rows = 0;
    for (int row = 0; row < m_columns->numberOfCardsInListView(listView); ++row)
        rows += m_columns->heightForCardAtIndex(listView, row);
    qreal offset = listView->contentOffsetY();
    // Scrolls down until the card's bottom shows, then up if its top is hidden. A card taller than
    // `visible` is aligned to its top.
    if (top + height > offset + visible)
        offset = top + height - visible;
    if (top < offset)
        offset = top;
    // Clamped so the table never scrolls past its last card.
    listView->setContentOffsetY(qBound<qreal>(0, offset, qMax<qreal>(0, rows - visible)));
}
