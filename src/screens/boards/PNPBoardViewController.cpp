/*
 * Shows one board and keeps it current. On first appearance, switchToBoard draws the board from
 * the store, then asks the service for it with the update socket held, so that live messages wait.
 * The answer releases the hold, redraws and subscribes: socket messages then pass through a
 * PNPBoardUpdateReceiver to the update applier, which calls back into this screen. The panel
 * (m_panel) decides viewability, and viewability feeds the read-only state, the content width and
 * the columns. Every change of layout emits layoutChanged, which lays out the columns again; only
 * columns near the shown part of the column area get their real height.
 */
#include "PNPBoardViewController.h"

#include "PNPAction.h"
#include "PNPAppEvents.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardSidebar.h"
#include "PNPCard.h"
#include "PNPError.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPJSONDocument.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPMember.h"
#include "PNPNavigationController.h"
#include "PNPOrganization.h"
#include "PNPRequest.h"
#include "PNPScreenContext.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace {
// Answers to a board load that mean the member may not see the board.
bool isUnauthorizedBody(const QByteArray &body)
{
    // Compared byte for byte, trailing newline included: a 401 with any other body goes to the
    // generic error handling.
    return body == "unauthorized permission requested\n";
}

// Also an exact match; unlike the other body, this one also raises the confirm-email alert in
// didFailToLoadBoard.
bool isConfirmToViewBody(const QByteArray &body)
{
    return body == "Confirm to view\n";
}
} // namespace

// The columns are not made here but in viewDidLoad, so everything until then checks m_columns for
// null.
PNPBoardViewController::PNPBoardViewController(PNPBoard *board, PNPMember *member, QObject *parent)
    : PNPActionPagingViewController(parent)
    , m_board(board)
    , m_member(member)
    , m_addListView(new PNPAddListView(this))
    , m_drags(new PNPBoardDragController(this))
    , m_header(new PNPBoardHeaderLayout(this))
    , m_sidebar(new PNPBoardSidebar(new PNPBoardMembersModel, this))
{
    m_addListView->setDelegate(this);
    setTitle(boardName());
    setHidesBackButton(true); // the header's dismiss button leaves the board
    // With the local database gone, the receiver is dropped without telling the socket, and every
    // hold this screen took is given back.
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, [this] {
            m_updates.reset();
            releaseAllSocketHolds();
        });
}

PNPBoardViewController::~PNPBoardViewController()
{
    // Holds go back first so that this screen never leaves the socket blocked; the board is
    // unsubscribed only if a receiver exists.
    releaseAllSocketHolds();
    if (m_updates)
        unsubscribe();
}

// ---- Appearing and leaving ----

void PNPBoardViewController::viewDidLoad()
{
    PNPActionPagingViewController::viewDidLoad();
    // The metrics are the layout's, known once the object is complete.
    m_columns = new PNPBoardColumns(this, listWidth(), maxListNameHeight(), this);
    connect(m_columns, &PNPBoardColumns::listViewNeedsResize, this, &PNPBoardViewController::layoutChanged);
    connect(m_columns, &PNPBoardColumns::listViewsChanged, this, &PNPBoardViewController::layoutChanged);
    connect(
        m_columns, &PNPBoardColumns::menuRequested, this, &PNPBoardViewController::listViewShouldShowMenu);
    connect(m_columns, &PNPBoardColumns::numberOfListsWillChange, this,
        &PNPBoardViewController::willChangeNumberOfLists);
    connect(m_columns, &PNPBoardColumns::numberOfListsDidChange, this,
        &PNPBoardViewController::didChangeNumberOfLists);
    connect(
        m_columns, &PNPBoardColumns::addingCardsChanged, this, &PNPBoardViewController::didChangeAddingCards);
    connect(
        m_columns, &PNPBoardColumns::cardSelected, this, [this](PNPCard *card) { displayCard(card, true); });
    // The focus frame follows the columns and their scrolling.
    connect(
        this, &PNPBoardViewController::layoutChanged, this, &PNPBoardViewController::keyboardFocusChanged);
    // Every change of the layout moves the columns.
    connect(this, &PNPBoardViewController::layoutChanged, this, &PNPBoardViewController::layOutListViews);
    // Tells the view that the columns property is no longer null.
    emit columnsChanged();
    m_header->setTitleButtonIconWidth(titleButtonIconWidth());
}

void PNPBoardViewController::viewWillAppear(bool animated)
{
    PNPActionPagingViewController::viewWillAppear(animated);
    if (PNPNavigationController *container = navigationController())
        container->setNavigationBarHidden(true);
    // Qt::UniqueConnection: appearing again does not connect the push handler a second time.
    if (PNPScreenContext *context = PNPScreenContext::current(); context && context->appEvents)
        connect(context->appEvents, &PNPAppEvents::didOpenAppFromRemoteNotification, this,
            &PNPBoardViewController::didOpenAppFromRemoteNotification, Qt::UniqueConnection);
}

void PNPBoardViewController::viewDidAppear(bool animated)
{
    // Makes sure viewDidLoad has run and m_columns exists before switchToBoard lays out columns.
    loadViewIfNeeded();
    PNPActionPagingViewController::viewDidAppear(animated);
    // Only the first appearance loads the board and carries out the kept requests; later
    // appearances leave the state as it is.
    if (m_viewHasAppearedBefore)
        return;
    reloadMembersSection();
    followKeyboard();
    if (PNPWebSocket *webSocket = socket())
        webSocket->setDelegate(this);
    switchToBoard(m_board);
    // A kept card wins over a kept list; its list is scrolled to only when the card is unarchived
    // and its list is open.
    if (PNPCard *card = m_cardToDisplay) {
        displayCard(card, false);
        if (!card->isArchived() && card->list() && !card->list()->closed())
            scrollToList(card->list(), animated);
    } else if (PNPList *list = m_listToWhichToScroll; list && !list->closed()) {
        scrollToList(list, animated);
    }
    // Both kept requests are cleared either way, so the throw guards in the should… methods count
    // from zero again.
    m_cardToDisplay = nullptr;
    m_listToWhichToScroll = nullptr;
    m_viewHasAppearedBefore = true;
}

// The guard allows one kept list until the first appearance; a second call before it throws.
void PNPBoardViewController::shouldScrollToList(PNPList *list)
{
    if (m_viewHasAppearedBefore)
        return scrollToList(list, true);
    if (m_listToWhichToScroll)
        throw PNPInternalInconsistencyException(u"shouldScrollToList pre-emptively called more than once"_s);
    m_listToWhichToScroll = list;
}

// Shares m_cardToDisplay with shouldDisplayCardFromAction, so any two card requests before the
// first appearance throw.
void PNPBoardViewController::shouldDisplayCard(PNPCard *card)
{
    if (m_viewHasAppearedBefore)
        return displayCard(card, false);
    if (m_cardToDisplay)
        throw PNPInternalInconsistencyException(u"shouldDisplayCard: called multiple times"_s);
    m_cardToDisplay = card;
}

void PNPBoardViewController::shouldDisplayCardFromAction(PNPAction *action)
{
    if (m_viewHasAppearedBefore)
        return displayCardFromAction(action);
    if (m_cardToDisplay)
        throw PNPInternalInconsistencyException(u"shouldDisplayCardFromAction: called multiple times"_s);
    // Keeps the related card without the isCardAction check that displayCardFromAction makes.
    m_cardToDisplay = action->relatedCard();
}

void PNPBoardViewController::displayCardFromAction(PNPAction *action)
{
    if (!action->isCardAction())
        throw PNPInternalInconsistencyException(u"unsupported action type"_s);
    displayCard(action->relatedCard(), false);
}

void PNPBoardViewController::viewWillDisappear(bool animated)
{
    // The screen's reads are cancelled: a load cancelled on the way never calls back to release its hold.
    PNPActionPagingViewController::viewWillDisappear(animated);
    // Loads that never call back would otherwise keep the socket blocked; releaseSocket ignores
    // their later releases, because the count is zero.
    releaseAllSocketHolds();
    if (m_reloading)
        setReloading(false);
    // Teardown happens only after dismiss() set m_dismissing, not on every disappearance.
    if (m_dismissing)
        tearDown();
}

// ---- Loading ----

void PNPBoardViewController::switchToBoard(PNPBoard *board)
{
    // m_unableToLoadBoard is cleared so that updateViewable judges the new board afresh. Offline
    // with an uncached board, nothing is drawn and the NotCached panel shows.
    m_board = board;
    setTitle(boardName());
    if (m_delegate)
        m_delegate->boardViewControllerDidChangeBoard(this, board);
    m_unableToLoadBoard = false;
    if (m_columns)
        m_columns->stopTrackingLocalCards();
    m_sidebar->scrollToTop();
    updateViewable();
    if (isViewable()) {
        reloadCachedSubmodels();
        reloadDataAnimated(false);
    }
    if (online())
        loadDataFromServerAnimated(false);
}

void PNPBoardViewController::loadDataFromServerAnimated(bool animated)
{
    // Drops the old receiver so that no message is applied while the load runs; didLoadBoard
    // subscribes again.
    unsubscribe();
    // Taken before the load, so the indicator shown here is the one hidden in either callback,
    // even if the load caches the board.
    const bool notCached = !m_board->isCachedLocally();
    if (notCached)
        setLoadingIndicatorShown(true);
    setReloading(true, animated);
    // One hold per load; didLoadBoard and didFailToLoadBoard each release exactly one.
    holdSocket();
    pinloom()->getBoard(
        m_board, this, [this, notCached](PNPBoard *board) { didLoadBoard(board, notCached); },
        [this, notCached](
            PNPRequest *request, const PNPError &error) { didFailToLoadBoard(request, error, notCached); });
}

void PNPBoardViewController::didLoadBoard(PNPBoard *board, bool notCached)
{
    releaseSocket();
    // An answer for a board this screen has since left only releases its hold and hides its
    // indicator.
    if (board == m_board) {
        setReloading(false, true);
        updateViewable();
        if (isViewable()) {
            reloadDataAnimated(false);
            loadFirstPageOfSubmodelsAnimated(true);
            subscribe();
            m_board->setDateLastViewed(QDateTime::currentDateTimeUtc());
            m_board->save();
        }
    }
    if (notCached)
        setLoadingIndicatorShown(false);
}

void PNPBoardViewController::didFailToLoadBoard(PNPRequest *request, const PNPError &error, bool notCached)
{
    setReloading(false, true);
    releaseSocket();
    if (notCached)
        setLoadingIndicatorShown(false);
    // A null request gives status 0 and takes the generic path. Example: 404 gives the NotFound
    // panel; 401 with "Confirm to view\n" gives NotFound and the alert; 401 with any other body
    // goes to handleError.
    const int status = request ? request->response().statusCode : 0;
    const QByteArray body = request ? request->response().body : QByteArray();
    if (status == 404 || (status == 401 && (isUnauthorizedBody(body) || isConfirmToViewBody(body)))) {
        m_unableToLoadBoard = true;
        updateViewable();
        if (status == 401 && isConfirmToViewBody(body))
            showAlert(confirmToViewAlertTitle(), confirmToViewAlertMessage());
        return;
    }
    handleError(error, request);
}

QString PNPBoardViewController::confirmToViewAlertTitle()
{
    return u"Please confirm your email address to view this board"_s;
}

QString PNPBoardViewController::confirmToViewAlertMessage()
{
    return u"Check your inbox for an email with the subject \"Pinora Account Confirmation\" and click on the "
           "confirmation link."_s;
}

void PNPBoardViewController::reloadDataAnimated(bool animated)
{
    // Columns first, so that the header, the members and the read-only state follow the rebuilt
    // lists.
    loadLists();
    emit headerChanged();
    reloadMembersSection();
    updateReadOnlyStatusAnimated(animated);
}

void PNPBoardViewController::loadLists()
{
    // The columns are built again: no placeholder may stay behind in them.
    m_drags->cancelAllDraggingAnimated(false);
    if (m_columns)
        m_columns->setLists(m_board->openLists());
    emit layoutChanged();
}

// The socket lost messages, so the whole board is loaded again rather than patched.
void PNPBoardViewController::webSocketDidFailToSync(PNPWebSocket *)
{
    loadDataFromServerAnimated(true);
}

// ---- Viewability ----

void PNPBoardViewController::updateViewable()
{
    // The order sets the priority. Example: offline and not cached shows NotCached even when the
    // board was also not found; online, the board always counts as available.
    const bool available = online() || m_board->isCachedLocally();
    if (!available)
        setPanel(Panel::NotCached);
    else if (m_unableToLoadBoard)
        setPanel(Panel::NotFound);
    else if (m_board->isArchived())
        setPanel(Panel::Archived);
    else
        setPanel(Panel::None);
}

void PNPBoardViewController::setPanel(Panel panel)
{
    // Only the change from viewable to covered empties the columns, closes the card and the
    // add-list form. Uncovering rebuilds nothing: callers reload (updateViewableAndReload,
    // reachabilityActuallyChanged).
    const bool wasViewable = isViewable();
    m_panel = panel;
    if (wasViewable && !isViewable()) {
        m_drags->cancelAllDraggingAnimated(false);
        setLoadingIndicatorShown(false);
        if (m_columns)
            m_columns->setLists({});
        dismissCurrentCard();
        hideAddListViewAnimated(false);
    }
    m_sidebar->setAvailable(isViewable());
    emit viewableChanged();
    emit layoutChanged();
    updateReadOnlyStatusAnimated(false);
}

bool PNPBoardViewController::showsReopenButton() const
{
    // All of these are needed: archived panel, online and a board admin.
    return m_panel == Panel::Archived && online() && m_member && m_member->isAdminOfBoard(m_board);
}

QString PNPBoardViewController::cannotReopenBoardText() const
{
    // Empty when nothing is archived or the button shows; otherwise the offline reason comes
    // before the admin one.
    if (m_panel != Panel::Archived || showsReopenButton())
        return {};
    if (!online())
        return u"You cannot unarchive this board\nbecause you're offline."_s;
    return u"Only an admin of this\nboard can unarchive it."_s;
}

QString PNPBoardViewController::panelText() const
{
    switch (m_panel) {
    case Panel::NotCached:
        return u"This board has not been opened on this device yet.\nIt will load when you are online."_s;
    case Panel::NotFound:
        return u"This board could not be found,\nor you are not allowed to see it."_s;
    case Panel::Archived:
        return u"This board is archived."_s;
    case Panel::None:
        break;
    }
    return {};
}

QString PNPBoardViewController::reopenButtonTitle()
{
    return u"Reopen Board"_s;
}

void PNPBoardViewController::didTapReopenBoardButton()
{
    // m_reopenButtonEnabled blocks a second tap until the request succeeds; only the success
    // callback sets it back.
    if (!showsReopenButton() || !m_reopenButtonEnabled)
        return;
    // Changed in the store at once, but the panel changes only in the success callback, through
    // updateViewableAndReload.
    m_board->setArchived(false);
    m_reopenButtonEnabled = false;
    emit viewableChanged();
    pinloom()->updateBoard(
        m_board, this,
        [this](PNPBoard *) {
            m_reopenButtonEnabled = true;
            updateViewableAndReload();
        },
        handleErrorBlock());
}

void PNPBoardViewController::updateViewableAndReload()
{
    updateViewable();
    reloadCachedSubmodels();
    reloadDataAnimated(false);
    if (online())
        loadDataFromServerAnimated(false);
}

void PNPBoardViewController::reachabilityActuallyChanged()
{
    // Read-only depends on being online, so it is updated even before the first appearance.
    updateReadOnlyStatusAnimated(true);
    if (!m_viewHasAppearedBefore)
        return;
    const bool wasViewable = isViewable();
    updateViewable();
    // Reloads only on going from covered to viewable. Example: an uncached board shows NotCached
    // offline; coming online makes it viewable and it loads. A board that stays viewable is not
    // reloaded.
    if (wasViewable || !isViewable())
        return;
    reloadCachedSubmodels();
    reloadDataAnimated(false);
    if (online())
        loadDataFromServerAnimated(false);
}

// ---- Read-only state ----

void PNPBoardViewController::setReloading(bool reloading, bool animated)
{
    m_reloading = reloading;
    updateReadOnlyStatusAnimated(animated);
}

void PNPBoardViewController::setLoadingIndicatorShown(bool shown)
{
    // readOnlyChanged is also the notify signal of loadingIndicatorShown, hence its emission here.
    m_loadingIndicatorShown = shown;
    emit readOnlyChanged();
}

bool PNPBoardViewController::isReadOnly() const
{
    // Reloading, any covering panel or a member without edit rights each make the board read-only.
    return m_reloading || !isViewable() || !m_board->isEditableByMember(m_member);
}

bool PNPBoardViewController::canAddLists() const
{
    return !m_addingList && online() && !isReadOnly();
}

void PNPBoardViewController::updateReadOnlyStatusAnimated(bool)
{
    // Before viewDidLoad there are no columns, but the signals still go out for the view's
    // bindings.
    if (m_columns) {
        m_columns->setReadOnly(isReadOnly());
        m_columns->setAddingCardsAllowed(canAddCardsToListViews());
    }
    emit readOnlyChanged();
    emit layoutChanged();
}

// ---- Header ----

QString PNPBoardViewController::boardName() const
{
    return m_board ? m_board->name() : QString();
}

QString PNPBoardViewController::orgName() const
{
    return m_board && m_board->organization() ? m_board->organization()->displayName() : QString();
}

qreal PNPBoardViewController::boardNameHeight() const
{
    // 29 when an organization line shows under the name, 44 when the name stands alone.
    return m_board && m_board->organization() ? 29 : 44;
}

PNPBoardPresentation::VisibilityMark PNPBoardViewController::visibilityMark() const
{
    return m_board ? PNPBoardPresentation::visibilityMark(m_board) : PNPBoardPresentation::NoMark;
}

// ---- Column geometry ----

qreal PNPBoardViewController::horizontalAutoscrollDecay() const
{
    return PNPBoardDragController::autoscrollDecay;
}

QRectF PNPBoardViewController::frameForListViewAtIndex(int index) const
{
    // A list's placeholder keeps its index: the columns after it stay aside.
    const PNPList *list = m_columns ? m_columns->listsAndListPlaceholders().value(index).list : nullptr;
    // value() gives an empty entry past the end, so an index out of range yields a frame of height
    // zero.
    return frameForListView(index, list ? m_columns->listViewForList(list) : nullptr);
}

QRectF PNPBoardViewController::frameForListView(int index, const PNPListView *listView) const
{
    // x = left padding + index × (margin + width). Example: padding 10, margin 22, width 280,
    // index 2 gives 10 + 2 × 302 = 614. Without a list view the height is 0.
    const QMarginsF insets = padding();
    return QRectF(insets.left() + (listMargin() + listWidth()) * index, insets.top(), listWidth(),
        listView ? heightForListView(listView) : 0);
}

void PNPBoardViewController::layOutListViews()
{
    if (!m_columns)
        return;
    const QList<PNPBoardColumns::ListEntry> &entries = m_columns->listsAndListPlaceholders();
    for (int index = 0; index < entries.size(); ++index) {
        PNPListView *listView
            = entries.at(index).list ? m_columns->listViewForList(entries.at(index).list) : nullptr;
        if (!listView)
            continue; // a list's placeholder
        // A column far from the shown part keeps its cards unread and takes the full height until it
        // comes near.
        QRectF frame = frameForListView(index, nullptr);
        const bool near = isNearShownPart(frame);
        listView->setShown(near);
        // A column whose cards are already loaded keeps its real height even when far away.
        if (near || listView->cards()->isLoaded())
            frame = frameForListView(index, listView);
        else
            frame.setHeight(listViewHeightLimit());
        listView->setFrame(frame);
    }
}

bool PNPBoardViewController::isNearShownPart(const QRectF &frame) const
{
    // A column's width of room on either side: the next column is ready before it scrolls in.
    const qreal room = listMargin() + listWidth();
    return frame.right() > m_columnAreaOffset - room
        && frame.left() < m_columnAreaOffset + m_visibleWidth + room;
}

void PNPBoardViewController::setVisibleWidth(qreal width)
{
    // An unchanged width emits nothing, so a view reporting the same value again does not trigger
    // a relayout.
    if (width == m_visibleWidth)
        return;
    m_visibleWidth = width;
    emit layoutChanged();
}

void PNPBoardViewController::setColumnAreaOffset(qreal x)
{
    if (x == m_columnAreaOffset)
        return;
    m_columnAreaOffset = x;
    emit columnAreaScrolled();
    // Only a column coming near changes: it is made and takes its height. The board's own layout (its
    // content width above all) stays, so the view pulling its offset back within a narrower board does not
    // change that width again while it is being set.
    if (!m_columns)
        return;
    const QList<PNPBoardColumns::ListEntry> &entries = m_columns->listsAndListPlaceholders();
    // The first column whose shown state would flip triggers one full layout, which covers every
    // column, hence the return.
    for (int index = 0; index < entries.size(); ++index) {
        const PNPListView *listView
            = entries.at(index).list ? m_columns->listViewForList(entries.at(index).list) : nullptr;
        if (listView && listView->isShown() != isNearShownPart(frameForListView(index, nullptr))) {
            layOutListViews();
            return emit keyboardFocusChanged();
        }
    }
}

void PNPBoardViewController::setContentOffsetX(qreal x, bool animated)
{
    // The offset is taken before the view scrolls, so columns coming near are laid out by the time
    // they show.
    setColumnAreaOffset(x);
    emit scrollRequested(x, animated);
}

QString PNPBoardViewController::addListButtonTitle()
{
    return u"Add a list…"_s;
}

qreal PNPBoardViewController::heightForListView(const PNPListView *listView) const
{
    // Needs m_columns. Sums from the minimum height and stops once the limit is passed, then
    // clamps to 0…limit. Example: limit 500, min 60, three cards of 200: 60, 260, 460, 660, result
    // 500.
    const qreal limit = listViewHeightLimit();
    qreal sum = listView->minHeight();
    for (int row = 0; row < m_columns->numberOfCardsInListView(listView) && sum < limit; ++row)
        sum += m_columns->heightForCardAtIndex(listView, row);
    return qMax(qreal(0), qMin(sum, limit));
}

qreal PNPBoardViewController::listViewHeightLimit() const
{
    // Can go below zero when little height shows; heightForListView clamps its result at 0.
    const qreal keyboard = shouldListViewsMakeRoomForKeyboard() ? m_keyboardHeight : 0;
    return m_visibleHeight - padding().top() - padding().bottom() - keyboard;
}

qreal PNPBoardViewController::contentWidth() const
{
    // Counts list views, not placeholders. Example: padding 10 and 10, three columns, margin 22,
    // width 280: 10 + 906 − 22 + 10 = 904, plus 302 for the add-list slot gives 1206. The width is
    // 0 while a panel covers the board.
    const int n = m_columns ? int(m_columns->listViews().size()) : 0;
    qreal width = padding().left() + n * (listMargin() + listWidth()) - listMargin() + padding().right();
    if (m_addingList || canAddLists())
        width += listMargin() + listWidth();
    return isViewable() ? width : 0;
}

QRectF PNPBoardViewController::addListFrame() const
{
    // Same stride as the columns, so the form sits where the next column would be.
    const int n = m_columns ? int(m_columns->listViews().size()) : 0;
    return QRectF(
        padding().left() + n * (listMargin() + listWidth()), padding().top(), listWidth(), addListHeight);
}

void PNPBoardViewController::setVisibleHeight(qreal height)
{
    if (height == m_visibleHeight)
        return;
    m_visibleHeight = height;
    emit layoutChanged();
}

// ---- Live updates ----

void PNPBoardViewController::boardChanged()
{
    // Archived: the subscription ends and the Archived panel shows. A permission level above the
    // visibility level is treated like a board not found.
    if (m_board->isArchived()) {
        unsubscribe();
        updateViewable();
    } else if (m_member && m_member->permissionLevelOnBoard(m_board) > m_board->visibilityPermissionLevel()) {
        unsubscribe();
        m_unableToLoadBoard = true;
        updateViewable();
    } else {
        reloadMembersSection();
        emit headerChanged();
        updateReadOnlyStatusAnimated(true);
    }
}

void PNPBoardViewController::webSocket(PNPWebSocket *, const PNPJSONDocument &didReceiveMessage)
{
    // A message can end the subscription (the board was archived): the receiver still finishes it.
    if (const std::shared_ptr<PNPBoardUpdateReceiver> updates = m_updates)
        updates->receivedMessage(didReceiveMessage);
}

void PNPBoardViewController::subscribe()
{
    PNPWebSocket *webSocket = socket();
    // Without a socket or a board identifier nothing subscribes; m_updates stays null and messages
    // are ignored.
    if (!webSocket || m_board->identifier().isEmpty())
        return;
    // The receiver reports to m_updateApplier, which acts on this screen.
    m_updates = std::make_shared<PNPBoardUpdateReceiver>(m_board, &m_updateApplier);
    webSocket->setDelegate(this);
    webSocket->subscribeToBoard(m_board->identifier());
}

void PNPBoardViewController::unsubscribe()
{
    // The receiver goes first, so nothing is applied for the old subscription once it ends.
    m_updates.reset();
    if (PNPWebSocket *webSocket = socket())
        webSocket->unsubscribeFromBoard();
}

PNPWebSocket *PNPBoardViewController::socket() const
{
    return pinloom() ? pinloom()->webSocket() : nullptr;
}

void PNPBoardViewController::holdSocket()
{
    // Counted only when a socket exists, so each release unblocks only what this screen blocked.
    if (PNPWebSocket *webSocket = socket()) {
        webSocket->blockSocket();
        ++m_socketHolds;
    }
}

void PNPBoardViewController::releaseSocket()
{
    // At zero a release does nothing; a late callback after releaseAllSocketHolds therefore never
    // unblocks the socket one time too many.
    if (m_socketHolds == 0)
        return;
    --m_socketHolds;
    if (PNPWebSocket *webSocket = socket())
        webSocket->unblockSocket();
}

void PNPBoardViewController::releaseAllSocketHolds()
{
    while (m_socketHolds > 0)
        releaseSocket();
}

// ---- Activity ----

PNPManagedObject *PNPBoardViewController::model() const
{
    // The activity paging reads the board's actions.
    return m_board;
}

QString PNPBoardViewController::submodelsUrlForCount(int count, bool more) const
{
    return pinloom()->actionsUrlForBoard(m_board, count, more);
}
