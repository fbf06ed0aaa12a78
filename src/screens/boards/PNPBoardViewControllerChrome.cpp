// The board screen around its columns: the sidebar's members and activity, the background, the keyboard,
// and leaving the board.
#include "PNPBoardViewController.h"

#include "PNPAction.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardSidebar.h"
#include "PNPDateFormatter.h"
#include "PNPKeyboardTracker.h"
#include "PNPListView.h"
#include "PNPScreenContext.h"
#include "PNPScrollGeometry.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"

#include <QTimeZone>

void PNPBoardViewController::reloadMembersSection()
{
    // When the board is not viewable, the members section is reloaded with no board.
    m_sidebar->members()->reload(isViewable() ? m_board.get() : nullptr, m_member);
}

QString PNPBoardViewController::actionDateText(const QDateTime &date) const
{
    // Built once and shared by every call: the MM/dd/yyyy pattern in UTC.
    static const PNPDateFormatter actionsDateFormatter(QStringLiteral("MM/dd/yyyy"), QTimeZone::utc());
    return actionsDateFormatter.relativeTimeStringFromDate(date);
}

void PNPBoardViewController::didScrollActivityToEnd()
{
    // A page is loaded only after the first one, when none is loading and more may exist, so
    // requests never overlap.
    if (hasLoadedFirstPageOfSubmodels() && !isLoadingSubmodels() && mightBeMoreSubmodels())
        loadNextPageOfSubmodelsAnimated(true);
}

void PNPBoardViewController::didSelectActionRow(int row)
{
    PNPAction *action = actionForRow(row);
    // Card actions open their card and list actions scroll to their list if it still exists; other
    // actions do nothing.
    if (action->isCardAction())
        displayCardFromAction(action);
    else if (action->isListAction() && action->relatedList())
        scrollToList(action->relatedList(), true);
}

void PNPBoardViewController::cancelEditing()
{
    if (m_columns)
        for (PNPListView *listView : m_columns->listViews())
            listView->cancelEditing();
    cancelAddListView(m_addListView);
}

void PNPBoardViewController::didTapBackground(qreal)
{
    cancelEditing();
    m_sidebar->hideSidebarAnimated(true);
}

void PNPBoardViewController::scrollColumnAreaToList(PNPList *list, bool animated)
{
    // Recorded even when the list has no column, in which case nothing scrolls.
    m_scrolledToList = list;
    const int index = m_columns ? m_columns->indexForList(list) : -1;
    if (index < 0)
        return;
    const QRectF frame = frameForListViewAtIndex(index);
    // The helper gets the current offset, the visible width, the largest offset (content width
    // minus visible width), the list's edges and the margin. A scroll is requested only when the
    // offset changes.
    const qreal x = PNPScrollGeometry::offsetToShowSpan(m_columnAreaOffset, m_visibleWidth,
        contentWidth() - m_visibleWidth, frame.left(), frame.right(), listMargin());
    if (x != m_columnAreaOffset)
        emit scrollRequested(x, animated);
}

void PNPBoardViewController::dismiss()
{
    // Set before the delegate is asked, and set even when there is no delegate.
    m_dismissing = true;
    if (m_delegate)
        m_delegate->shouldDismissBoardViewController(this);
}

void PNPBoardViewController::tearDown()
{
    m_drags->cancelAllDraggingAnimated(false);
    if (m_columns)
        m_columns->stopTrackingLocalCards();
    // Drops every keyboard connection to this screen that followKeyboard made.
    if (PNPScreenContext *context = PNPScreenContext::current(); context && context->keyboard)
        disconnect(context->keyboard, nullptr, this, nullptr);
    // The socket's delegate is cleared only if it is this screen, so another screen's delegate is
    // left alone.
    if (PNPWebSocket *webSocket = socket(); webSocket && webSocket->delegate() == this)
        webSocket->setDelegate(nullptr);
    unsubscribe();
}

void PNPBoardViewController::followKeyboard()
{
    PNPScreenContext *context = PNPScreenContext::current();
    // Without a context or a keyboard tracker, the keyboard height is left as it is.
    if (!context || !context->keyboard)
        return;
    PNPKeyboardTracker *keyboard = context->keyboard;
    connect(keyboard, &PNPKeyboardTracker::keyboardChanged, this,
        [this, keyboard] { setKeyboardHeight(keyboard->keyboardHeight()); });
    // The current height is applied now, because the signal only reports later changes.
    setKeyboardHeight(keyboard->keyboardHeight());
}

void PNPBoardViewController::setKeyboardHeight(qreal height)
{
    // An unchanged height emits no layout change.
    if (height == m_keyboardHeight)
        return;
    m_keyboardHeight = height;
    emit layoutChanged(); // every column takes its height again
}
