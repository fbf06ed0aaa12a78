#pragma once

#include "PNPBoardViewController.h"
#include "PNPListView.h"
#include "PNPStoreReference.h"

#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PNPPresentation;

// The board screen of the phone. It has two zoom levels: zoomed out the column area is drawn at 0.6 scale
// as an overview in which lists are rearranged; zoomed in the columns are full size and, in portrait and
// while nothing is carried, the area pages one column at a time with a page indicator (one dot per list
// and a plus for adding one). The header goes away in landscape and while a card is added (cards are
// added in portrait only). A card's screen covers the board; the list menu is an action sheet; the
// board's other screens are modal, each with a close button. A black cover darkens the board as the
// sidebar comes out.
class PNPBoardPhoneViewController : public PNPBoardViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool zoomedOut READ isZoomedOut NOTIFY zoomChanged)
    Q_PROPERTY(qreal columnAreaScale READ columnAreaScale NOTIFY zoomChanged)
    Q_PROPERTY(bool lastChangeAnimated READ lastChangeAnimated NOTIFY zoomChanged)
    Q_PROPERTY(QRectF scrollViewFrame READ scrollViewFrame NOTIFY phoneLayoutChanged)
    Q_PROPERTY(bool usesCustomHitFrame READ usesCustomHitFrame NOTIFY zoomChanged)
    Q_PROPERTY(QRectF hitFrameInSuperview READ hitFrameInSuperview NOTIFY phoneLayoutChanged)
    Q_PROPERTY(bool headerHidden READ isHeaderHidden NOTIFY phoneLayoutChanged)
    Q_PROPERTY(bool paging READ isPaging NOTIFY phoneLayoutChanged)
    Q_PROPERTY(qreal pageControlOpacity READ pageControlOpacity NOTIFY phoneLayoutChanged)
    Q_PROPERTY(int numberOfPages READ numberOfPages NOTIFY pagesChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pagesChanged)
    Q_PROPERTY(bool lastPageShowsPlus READ lastPageShowsPlus NOTIFY pagesChanged)
    Q_PROPERTY(QString pageControlPlusGlyph READ pageControlPlusGlyph CONSTANT)
    Q_PROPERTY(qreal coverOpacity READ coverOpacity NOTIFY coverChanged)
public:
    PNPBoardPhoneViewController(PNPBoard *board, PNPMember *member, QObject *parent = nullptr);

    // ---- Metrics ----
    qreal listWidth() const override;
    QMarginsF padding() const override;
    qreal maxListNameHeight() const override;
    qreal titleButtonIconWidth() const override;
    qreal cardFrameScrollInsetX() const override;
    qreal horizontalAutoscrollDecay() const override;
    bool isPortrait() const;

    // ---- Zoom levels ----
    bool isZoomedOut() const { return m_zoomedOut; }
    // Changes the level (nothing when it is the same): zooming out keeps the centre of what shows.
    void setZoomedOut(bool zoomedOut, bool animated = false);
    qreal columnAreaScale() const;
    bool lastChangeAnimated() const { return m_lastChangeAnimated; }
    // The column area's frame in the screen's view, and its own size (the frame's size before scaling).
    QRectF scrollViewFrame() const;
    QSizeF columnAreaBounds() const;
    bool usesCustomHitFrame() const { return !m_zoomedOut; }
    QRectF hitFrameInSuperview() const;

    // ---- Paging ----
    bool scrollViewShouldPage() const;
    bool isPaging() const { return m_paging; }
    // Stops at a page when paging (the offset goes to the nearest one), and shows the page indicator.
    void checkPaging(bool animated = false);
    Q_INVOKABLE qreal nearestPageToContentOffset(qreal x) const;
    // The member let the board go at that offset: while paging it settles on the nearest page.
    Q_INVOKABLE void didEndScrolling(qreal x);
    // While paging, a turn of the wheel moves a whole page.
    void didScrollWheelSideways(qreal delta) override;
    qreal pageControlOpacity() const { return m_paging && isViewable() ? 1 : 0; }
    int numberOfPages() const;
    int currentPage() const;
    bool lastPageShowsPlus() const { return canAddLists(); }
    static QString pageControlPlusGlyph();

    // ---- Header ----
    bool isHeaderHidden() const { return m_headerHidden; }
    // Away in landscape and while a card is added.
    void checkHeader();

    // ---- Taps ----
    bool isTitleButtonEnabled() const override { return isViewable(); }
    QString titleButtonGlyph() const override;
    void didTapBoardTitle() override;
    void didTapBackground(qreal contentX = 0) override;
    void didSelectActionRow(int row) override;
    // The zoom-in control of a column in the overview, touched `y` points down its card table.
    Q_INVOKABLE void didTapListZoomInButton(PNPListView *listView, qreal y);
    Q_INVOKABLE void didTapViewThatCoversTheBoardWhenTheSidebarIsVisible();
    qreal coverOpacity() const;

    // ---- What the level allows ----
    bool canAddLists() const override;
    bool canAddCardsToListViews() const override;
    bool shouldListLongPressGestureRecognizerBegin() const override { return m_zoomedOut; }
    void updateReadOnlyStatusAnimated(bool animated) override;

    // ---- Card screen (PNPBoardPhoneViewControllerCards.cpp) ----
    // Opens the card's screen growing out of its tile (nothing while one is open or closing).
    void displayCard(PNPCard *card, bool knownToBeVisible) override;
    // The card's tile, a little inside its edges, in the board's view; a small square in the middle of
    // the view when the tile does not show.
    QRectF frameForCard(PNPCard *card) const;
    // The same once the tile was brought into view: its list's column, then its row.
    QRectF frameForCardAfterScrollingToIt(PNPCard *card);
    // Shrinks the card screen into its tile (or the square) and closes it, then runs the completion
    // (each asked while it is on its way out runs then too).
    void dismissCurrentCardAnimated(bool animated, std::function<void()> completion) override;
    bool isDismissingCardController() const { return m_dismissingCardController; }
    void willDeleteCard(PNPCard *card) override;

    // ---- Layout operations ----
    // Zoomed in and in portrait the list's page; otherwise the column centred, within the content. A list
    // without a column scrolls nothing.
    void scrollToList(PNPList *list, bool animated) override;
    void scrollToRightAnimated(bool animated) override;
    // An action sheet offering to archive the column's list.
    void listViewShouldShowMenu(PNPListView *listView) override;
    PNPListView *listViewForMenu() const { return m_listViewForMenu; }
    // The archive as a modal screen in one column.
    void didTapArchiveButton() override;
    void presentOverBoard(PNPViewController *screen, int modalStyle = 0) override;
    bool shouldListViewsMakeRoomForKeyboard() const override;
    // The sidebar, covering the board, hides so that a card can be reached.
    void didBeginDraggingMembers() override;
    void didBeginDraggingCardsOrLists() override;
    void didFinishDraggingCardsOrLists() override;
    void willChangeNumberOfLists() override;
    void didChangeNumberOfLists() override;
    void didChangeAddingCards() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QString viewName() const override { return QStringLiteral("PNPBoardPhoneViewController"); }

signals:
    void zoomChanged();
    void phoneLayoutChanged();
    void pagesChanged();
    void coverChanged();

protected:
    bool dismissesPresentedScreenAnimatedForPush() const override { return false; }

private:
    // The column area takes its new frame: the columns follow its height.
    void applyColumnAreaGeometry();
    void didRotate();
    void listViewDidTapListName(PNPListView *listView);
    bool isAddingCard() const;
    qreal headerBottom() const;
    QSizeF viewSize() const;
    std::optional<QRectF> tileFrameOnScreen(PNPCard *card) const;
    // The open card screen's presentation, once it is presented.
    PNPPresentation *cardPresentation() const;
    // Where the card screen grows out of or shrinks into: `frame` in the window, at its scale.
    void growCardScreenFrom(const QRectF &frame);
    void finishDismissingCard();

    bool m_zoomedOut = false;
    bool m_lastChangeAnimated = false;
    bool m_paging = false;
    bool m_headerHidden = false;
    // The column on the page shown before lists came or went, or the add-list page.
    PNPStoreReference<PNPList> m_currentCenteredList;
    bool m_addListPageCentered = false;
    QPointer<PNPListView> m_listViewForMenu;
    bool m_dismissingCardController = false;
    QList<std::function<void()>> m_afterDismissingCard;
};
