#pragma once

#include "PNPActionPagingViewController.h"
#include "PNPAddListView.h"
#include "PNPBoardArchiveViewController.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardUpdateApplier.h"
#include "PNPBoardUpdateReceiver.h"
#include "PNPBoardViewControllerDelegate.h"
#include "PNPCardViewControllerDelegate.h"
#include "PNPStoreReference.h"
#include "PNPWeakDelegate.h"
#include "PNPWebSocketDelegate.h"

#include <QMarginsF>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

Q_MOC_INCLUDE("PNPBoardColumns.h")
Q_MOC_INCLUDE("PNPBoardDragController.h")
Q_MOC_INCLUDE("PNPBoardHeaderLayout.h")
Q_MOC_INCLUDE("PNPBoardSidebar.h")

class PNPAction;
class PNPBoard;
class PNPBoardAdministration;
class PNPBoardColumns;
class PNPBoardDragController;
class PNPBoardHeaderLayout;
class PNPBoardSidebar;
class PNPCard;
class PNPCardViewController;
class PNPList;
class PNPListCardTableViewCell;
class PNPListView;
class PNPMember;

// The board screen, shared by both layouts: shows one board from the store at once and refreshes it from
// the service, holding the update socket around the load so that updates arriving meanwhile are applied
// after it; follows the board's live updates while it is subscribed; decides which panel covers a board
// that cannot be shown (not cached while offline, not found, archived) and whether the member may change
// the board; lays out the header and the columns. A layout supplies the metrics.
class PNPBoardViewController : public PNPActionPagingViewController,
                               public PNPWebSocketDelegate,
                               public PNPCardViewControllerDelegate,
                               public PNPAddListViewDelegate,
                               public PNPBoardArchiveViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(Panel panel READ panel NOTIFY viewableChanged)
    Q_PROPERTY(bool viewable READ isViewable NOTIFY viewableChanged)
    Q_PROPERTY(bool reloading READ isReloading NOTIFY readOnlyChanged)
    Q_PROPERTY(bool loadingIndicatorShown READ isLoadingIndicatorShown NOTIFY readOnlyChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool canAddLists READ canAddLists NOTIFY readOnlyChanged)
    Q_PROPERTY(bool showsReopenButton READ showsReopenButton NOTIFY viewableChanged)
    Q_PROPERTY(bool reopenButtonEnabled READ isReopenButtonEnabled NOTIFY viewableChanged)
    Q_PROPERTY(QString cannotReopenBoardText READ cannotReopenBoardText NOTIFY viewableChanged)
    Q_PROPERTY(QString panelText READ panelText NOTIFY viewableChanged)
    Q_PROPERTY(QString reopenButtonTitle READ reopenButtonTitle CONSTANT)
    Q_PROPERTY(QString boardName READ boardName NOTIFY headerChanged)
    Q_PROPERTY(QString orgName READ orgName NOTIFY headerChanged)
    Q_PROPERTY(qreal boardNameHeight READ boardNameHeight NOTIFY headerChanged)
    Q_PROPERTY(PNPBoardPresentation::VisibilityMark visibilityMark READ visibilityMark NOTIFY headerChanged)
    Q_PROPERTY(QString visibilityText READ visibilityText NOTIFY headerChanged)
    Q_PROPERTY(PNPBoardColumns *columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(PNPBoardDragController *drags READ drags CONSTANT)
    Q_PROPERTY(qreal listWidth READ listWidth CONSTANT)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY layoutChanged)
    Q_PROPERTY(QRectF addListFrame READ addListFrame NOTIFY layoutChanged)
    Q_PROPERTY(QString addListButtonTitle READ addListButtonTitle CONSTANT)
    Q_PROPERTY(qreal visibleHeight READ visibleHeight WRITE setVisibleHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal visibleWidth READ visibleWidth WRITE setVisibleWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnAreaOffset READ columnAreaOffset WRITE setColumnAreaOffset NOTIFY layoutChanged)
    Q_PROPERTY(PNPBoardHeaderLayout *header READ header CONSTANT)
    Q_PROPERTY(bool titleButtonEnabled READ isTitleButtonEnabled NOTIFY viewableChanged)
    Q_PROPERTY(QString titleButtonGlyph READ titleButtonGlyph NOTIFY headerChanged)
    Q_PROPERTY(QRectF keyboardFocusFrame READ keyboardFocusFrame NOTIFY keyboardFocusChanged)
    Q_PROPERTY(PNPBoardSidebar *sidebar READ sidebar CONSTANT)
    Q_PROPERTY(PNPAddListView *addListView READ addListView CONSTANT)
    Q_PROPERTY(QString addMembersButtonTitle READ addMembersButtonTitle CONSTANT)
    Q_PROPERTY(QString settingsButtonTitle READ settingsButtonTitle CONSTANT)
public:
    // What covers a board that cannot be shown.
    enum class Panel { None, NotCached, NotFound, Archived };
    Q_ENUM(Panel)

    static constexpr qreal addListHeight = 44;

    PNPBoardViewController(PNPBoard *board, PNPMember *member, QObject *parent = nullptr);
    ~PNPBoardViewController() override;

    // ---- Layout metrics ----
    virtual qreal listWidth() const = 0;
    virtual QMarginsF padding() const = 0;
    virtual qreal maxListNameHeight() const = 0;
    virtual qreal listMargin() const { return 22; }
    // Room kept in the header's title for the title button's icon.
    virtual qreal titleButtonIconWidth() const = 0;
    // How far inside a carried item's sides the board starts scrolling, and how much of the remaining
    // way it scrolls each tick.
    virtual qreal cardFrameScrollInsetX() const { return 0; }
    virtual qreal horizontalAutoscrollDecay() const;
    // The first member drag began (nothing on the tablet).
    virtual void didBeginDraggingMembers() { }
    // The first card or list drag began; the last one ended (nothing on the tablet).
    virtual void didBeginDraggingCardsOrLists() { }
    virtual void didFinishDraggingCardsOrLists() { }
    // Whether a long press on a column's title may pick its list up (beyond the drags' own rules).
    virtual bool shouldListLongPressGestureRecognizerBegin() const { return true; }
    // Lists are about to come or go, and have come or gone (nothing on the tablet).
    virtual void willChangeNumberOfLists() { }
    virtual void didChangeNumberOfLists() { }
    // A column began or stopped adding a card (nothing on the tablet).
    virtual void didChangeAddingCards() { }

    // ---- Layout operations ----
    // Opens the card's screen over the board.
    virtual void displayCard(PNPCard *card, bool knownToBeVisible) = 0;
    // Brings the list's column into view.
    virtual void scrollToList(PNPList *list, bool animated) = 0;
    // Closes the card screen, if one is open, then runs the completion.
    virtual void dismissCurrentCardAnimated(bool animated, std::function<void()> completion) = 0;
    void dismissCurrentCard() { dismissCurrentCardAnimated(true, {}); }
    // The list whose column the column area was last asked to show.
    PNPList *scrolledToList() const { return m_scrolledToList; }
    // The card is about to be deleted: a card screen showing it closes.
    virtual void willDeleteCard(PNPCard *card) = 0;
    // Whether the columns stop above the on-screen keyboard.
    virtual bool shouldListViewsMakeRoomForKeyboard() const = 0;
    // Shows the right end of the column area.
    virtual void scrollToRightAnimated(bool animated) = 0;
    // Offers the column's menu (archiving its list).
    virtual void listViewShouldShowMenu(PNPListView *listView) = 0;

    PNPBoard *board() const { return m_board; }
    PNPMember *member() const { return m_member; }
    PNPBoardColumns *columns() const { return m_columns; }
    PNPBoardDragController *drags() const { return m_drags; }

    // Shows another board in this screen: from the store when it can be shown, then from the service when
    // online.
    void switchToBoard(PNPBoard *board);
    // Bring a column into view, or open a card; asked before the screen first appeared, the request is
    // kept (one of each) and carried out then.
    void shouldScrollToList(PNPList *list);
    void shouldDisplayCard(PNPCard *card);
    void shouldDisplayCardFromAction(PNPAction *action);
    // Opens the card an action is about; any other action is a programming error.
    void displayCardFromAction(PNPAction *action);
    // Refreshes the board from the service (the socket held meanwhile, the subscription renewed after).
    void loadDataFromServerAnimated(bool animated);
    // Redraws from the store: columns, header, read-only state.
    void reloadDataAnimated(bool animated);

    // ---- Viewability ----
    Panel panel() const { return m_panel; }
    bool isViewable() const { return m_panel == Panel::None; }
    bool unableToLoadBoard() const { return m_unableToLoadBoard; }
    void updateViewable();
    bool showsReopenButton() const;
    bool isReopenButtonEnabled() const { return m_reopenButtonEnabled; }
    // Why the archived board cannot be reopened here; empty when it can.
    QString cannotReopenBoardText() const;
    Q_INVOKABLE void didTapReopenBoardButton();
    // What the panel says; empty while the board shows.
    QString panelText() const;
    static QString reopenButtonTitle();

    // ---- Read-only state ----
    bool isReloading() const { return m_reloading; }
    void setReloading(bool reloading, bool animated = false);
    bool isLoadingIndicatorShown() const { return m_loadingIndicatorShown; }
    bool isReadOnly() const;
    bool isAddingList() const { return m_addingList; }
    virtual bool canAddLists() const;
    // Whether the columns offer to add cards.
    virtual bool canAddCardsToListViews() const { return !isReadOnly(); }
    virtual void updateReadOnlyStatusAnimated(bool animated);

    // ---- Adding and archiving lists (PNPBoardViewControllerLists.cpp) ----
    PNPAddListView *addListView() const { return m_addListView; }
    // The add-list button: opens the form after the last column, one list at a time.
    Q_INVOKABLE void createList();
    void showAddListView();
    void hideAddListViewAnimated(bool animated);
    // Creates the list named in the form, after the last column.
    void shouldAddListView(PNPAddListView *addListView) override;
    void cancelAddListView(PNPAddListView *addListView) override;
    // Archives the list and takes its column away; a failure is reported and not undone.
    void archiveList(PNPList *list);
    // Opens the board's archive (refused with an alert while offline).
    Q_INVOKABLE virtual void didTapArchiveButton() = 0;
    // A list sent back from the archive slides in at its place.
    // The archive closes for the card and comes back, with what it loaded, once the card closes.
    void boardArchiveViewControllerShouldShowCard(
        PNPBoardArchiveViewController *archive, PNPCard *card) override;
    void boardArchiveViewControllerDidUnarchiveList(
        PNPBoardArchiveViewController *archive, PNPList *list) override;
    static QString archiveOfflineAlertTitle();
    static QString archiveOfflineAlertMessage();

    // ---- Header ----
    QString boardName() const;
    QString orgName() const;
    qreal boardNameHeight() const;
    // The visibility the header marks, none when it is the usual one, and the mark's text.
    PNPBoardPresentation::VisibilityMark visibilityMark() const;
    QString visibilityText() const { return PNPBoardPresentation::visibilityMarkText(visibilityMark()); }
    // The title as a button: whether it takes taps, what it does, and the icon it shows (none by default).
    virtual bool isTitleButtonEnabled() const { return false; }
    Q_INVOKABLE virtual void didTapBoardTitle() { }
    virtual QString titleButtonGlyph() const { return {}; }

    // ---- Column geometry ----
    QRectF frameForListViewAtIndex(int index) const;
    static QString addListButtonTitle();
    qreal heightForListView(const PNPListView *listView) const;
    // The most a column may take: the shown height less the board's padding and the keyboard's room.
    qreal listViewHeightLimit() const;
    qreal contentWidth() const;
    QRectF addListFrame() const;
    qreal visibleHeight() const { return m_visibleHeight; }
    void setVisibleHeight(qreal height);
    // The shown part of the column area, which the view reports: only the columns in it or next to it
    // are made, as a list view makes its rows, so that a board of many lists opens with the few it shows.
    qreal visibleWidth() const { return m_visibleWidth; }
    void setVisibleWidth(qreal width);
    qreal columnAreaOffset() const { return m_columnAreaOffset; }
    void setColumnAreaOffset(qreal x);
    // Scrolls the column area: the offset is taken at once, the view follows (animated as asked).
    void setContentOffsetX(qreal x, bool animated);

    // ---- Header, sidebar, background ----
    PNPBoardHeaderLayout *header() const { return m_header; }
    PNPBoardSidebar *sidebar() const { return m_sidebar; }
    // Rebuilds the sidebar's members block from the board's memberships.
    virtual void reloadMembersSection();
    // An activity row's date: how long ago, or "MM/dd/yyyy" in GMT for older ones.
    Q_INVOKABLE QString actionDateText(const QDateTime &date) const;
    // The sidebar's activity was scrolled to its end: the next page loads, once the first one is in and
    // while more may come.
    Q_INVOKABLE void didScrollActivityToEnd();
    // A row of the sidebar's activity was chosen: a card's action opens the card, a list's shows the list.
    Q_INVOKABLE virtual void didSelectActionRow(int row);
    // Every column leaves name and add-card editing; the add-list form cancels.
    void cancelEditing();
    // The board's background itself (not a column) was tapped, at `contentX` in the column area's content:
    // all editing ends and the sidebar hides.
    Q_INVOKABLE virtual void didTapBackground(qreal contentX = 0);
    // The member leaves the board: the delegate removes the screen, which then tears down.
    Q_INVOKABLE void dismiss();
    bool isDismissing() const { return m_dismissing; }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    // ---- Settings and members (PNPBoardViewControllerAdministration.cpp) ----
    static QString addMembersButtonTitle();
    static QString settingsButtonTitle();
    Q_INVOKABLE void didTapSettingsButton();
    Q_INVOKABLE void didTapAddMembersButton();
    // A member's picture in the sidebar was tapped (`anchor`: the picture in window coordinates).
    Q_INVOKABLE virtual void didSelectMemberInSidebar(int row, const QRectF &anchor = QRectF());
    PNPBoardAdministration *administration();

    // ---- Keyboard ----
    qreal keyboardHeight() const { return m_keyboardHeight; }
    void setKeyboardHeight(qreal height);

    // ---- Card screens ----
    PNPCardViewController *currentCardController() const { return m_currentCardController.get(); }
    // The card screen has closed (it must be the current one): its tile, if shown, is deselected.
    virtual void didDismissCardController(PNPCardViewController *cardScreen);
    void shouldDismissCardViewController(PNPCardViewController *cardScreen) override;
    void cardViewControllerDidArchiveCard(PNPCardViewController *cardScreen) override;
    void cardViewControllerDidUnarchiveCard(PNPCardViewController *cardScreen) override;
    void cardViewControllerWillDeleteCard(PNPCardViewController *cardScreen) override;

    // ---- Screens over the board (PNPBoardViewControllerPresenting.cpp) ----
    // Presents a screen about the board (settings, member management, a member) over it: on the phone in
    // a modal container whose close button ends it (`modalStyle` 1: a white bar), on the tablet as a form
    // sheet that closes on a tap outside.
    virtual void presentOverBoard(PNPViewController *screen, int modalStyle = 0) = 0;
    // Whether the member manager may open; when not, the alert saying why ("Forbidden" before "Offline").
    bool shouldPresentAddMembers();
    // The settings open only while the board shows.
    bool shouldPresentSettings() const { return isViewable(); }
    static QString addMembersForbiddenAlertTitle();
    static QString addMembersForbiddenAlertMessage();
    static QString addMembersOfflineAlertMessage();
    // The application was opened from a push ("idBoard", "idCard" in its payload): a screen over the board
    // closes, the board is shown, an open card screen closes, and the card opens.
    void didOpenAppFromRemoteNotification(const QVariantMap &payload);

    // ---- Desktop keys and wheel (PNPBoardViewControllerKeys.cpp) ----
    // The arrow keys move the focus `columns` lists sideways (the first press focuses the first list) and
    // `rows` cards up or down (above the first card the list itself is focused); the focused column comes
    // into view. Whether the key was used.
    Q_INVOKABLE bool didPressArrowKey(int columns, int rows);
    PNPListView *focusedListView() const;
    PNPCard *focusedCard() const;
    // Where the focus shows, in the column area's content; empty when nothing is focused.
    QRectF keyboardFocusFrame() const;
    // Enter opens the focused card, as a tap on its tile would.
    Q_INVOKABLE bool didPressEnter();
    // Escape closes the popover, the card screen or the screen shown over the board, in that order.
    bool didPressEscape() override;
    // The wheel turned with Shift: the board scrolls sideways by `delta` (positive: back to the left).
    Q_INVOKABLE virtual void didScrollWheelSideways(qreal delta);

    // ---- Live updates ----
    // The board's own values changed through a live update.
    void boardChanged();
    int socketHolds() const { return m_socketHolds; }
    // Requests that a live update could contradict while in flight hold the socket; its messages wait.
    void holdSocket();
    void releaseSocket();

    void viewDidLoad() override;
    // The board's own header carries its title and the way back: the container's bar hides.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

    PNPManagedObject *model() const override;
    QString submodelsUrlForCount(int count, bool more) const override;

    void webSocket(PNPWebSocket *socket, const PNPJSONDocument &didReceiveMessage) override;
    void webSocketSubsciptionStateDidChange(PNPWebSocket *) override { }
    void webSocketDidFailToSync(PNPWebSocket *) override;

    static QString confirmToViewAlertTitle();
    static QString confirmToViewAlertMessage();

signals:
    void viewableChanged();
    void readOnlyChanged();
    void headerChanged();
    void layoutChanged();
    void columnsChanged();
    // The column area scrolls so that its content's x is at the left edge.
    void scrollRequested(qreal x, bool animated);
    // The column area's offset changed.
    void columnAreaScrolled();
    void keyboardFocusChanged();

protected:
    // Opens the card in a card screen presented over the board in that style (the layouts' displayCard).
    void presentCardScreen(PNPCard *card, PNPPresentationStyle style);
    // The card screen of each layout, made the current one with the board as its delegate.
    PNPViewController *makePhoneCardScreen(PNPCard *card);
    PNPNavigationController *makeTabletCardScreen(PNPCard *card);
    // Closes the presented card screen (the layouts' dismissCurrentCardAnimated).
    void dismissPresentedCardScreen(bool animated, std::function<void()> completion);
    // Scrolls the column area so that the list's column and the margins beside it show.
    void scrollColumnAreaToList(PNPList *list, bool animated);
    void setScrolledToList(PNPList *list) { m_scrolledToList = list; }
    // Scrolls the column's cards so that the part from `top` (`height` high) shows.
    void makeTableRectVisible(PNPListView *listView, qreal top, qreal height);
    PNPBoardViewControllerDelegate *delegate() const { return m_delegate.get(); }
    // Whether a screen over the board is closed with animation when a push is opened.
    virtual bool dismissesPresentedScreenAnimatedForPush() const = 0;
    // A push that names no board: whether the layout shows the notifications for it, and showing them.
    virtual bool showsNotificationsForPushWithoutBoard() const { return false; }
    virtual void showNotificationsForPush() { }
    // The screen presented over the board other than the card screen, if any.
    PNPNavigationController *presentedScreenOverBoard() const;

private:
    QRectF frameForListView(int index, const PNPListView *listView) const;
    // Gives every column its frame; run whenever the board's layout changes.
    void layOutListViews();
    // Whether the column at that place is near enough the shown part of the column area to be made.
    bool isNearShownPart(const QRectF &frame) const;
    void followKeyboard();
    void tearDown();
    bool isCardShown(PNPCard *card) const;
    // The card's tile, when the card is shown on the board.
    PNPListCardTableViewCell *tileForCard(PNPCard *card) const;
    void loadLists();
    void setPanel(Panel panel);
    void setLoadingIndicatorShown(bool shown);
    void didLoadBoard(PNPBoard *board, bool notCached);
    void didFailToLoadBoard(PNPRequest *request, const PNPError &error, bool notCached);
    void updateViewableAndReload();
    void subscribe();
    void unsubscribe();
    PNPWebSocket *socket() const;
    void releaseAllSocketHolds();
    void didCreateList(PNPList *list, PNPList *sentList);
    void didFailToCreateList(PNPList *list, const QString &name, PNPRequest *request, const PNPError &error);

    PNPStoreReference<PNPBoard> m_board;
    PNPStoreReference<PNPMember> m_member;
    PNPStoreReference<PNPList> m_listToWhichToScroll;
    PNPStoreReference<PNPCard> m_cardToDisplay;
    PNPStoreReference<PNPList> m_scrolledToList;
    PNPBoardColumns *m_columns = nullptr; // made when the view loads, with the layout's metrics
    PNPAddListView *m_addListView;
    PNPBoardDragController *m_drags;
    std::shared_ptr<PNPBoardUpdateReceiver> m_updates; // while the board is subscribed to
    PNPBoardUpdateApplier m_updateApplier { *this };
    PNPBoardHeaderLayout *m_header;
    PNPBoardSidebar *m_sidebar;
    PNPBoardAdministration *m_administration = nullptr; // made on first use, a child of this
    PNPWeakDelegate<PNPCardViewController> m_currentCardController;
    // The archive to present again, as it was presented, when the card screen closes.
    QPointer<PNPNavigationController> m_viewControllerToRestoreAfterDismissingCard;
    PNPPresentationStyle m_restoredPresentationStyle = PNPPresentationStyle::FormSheet;
    PNPWeakDelegate<PNPBoardViewControllerDelegate> m_delegate;
    bool m_dismissing = false;
    qreal m_keyboardHeight = 0;
    Panel m_panel = Panel::None;
    bool m_unableToLoadBoard = false;
    bool m_reloading = false;
    bool m_loadingIndicatorShown = false;
    bool m_addingList = false;
    bool m_reopenButtonEnabled = true;
    bool m_viewHasAppearedBefore = false;
    int m_socketHolds = 0; // the loads running, each holding the socket
    qreal m_visibleHeight = 0;
    qreal m_visibleWidth = 0;
    qreal m_columnAreaOffset = 0;
    int m_focusedListIndex = -1; // none until an arrow key is pressed
    int m_focusedCardRow = -1; // the list itself
};
