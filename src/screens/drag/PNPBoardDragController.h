#pragma once

#include "PNPPlaceholderData.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("PNPDragSnapshot.h")
Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPBoardViewController;
class PNPCard;
class PNPDragSnapshot;
class PNPList;
class PNPListView;
class PNPMember;
class PNPMemberImageView;

// Dragging cards, lists and members on the board. The board's drag layer (over the column area, not scrolling
// with it) reports each pointer's long press, moves, release and cancel in scene coordinates; every target is
// found from the board's own geometry (column frames, row heights, scroll offsets). A card or a list
// carried by a finger leaves a placeholder in its place that moves, at most once per 0.25 s, to where it
// would land; a drop gives the item the position between its new neighbours and sends it, and the
// placeholder flies home. Card and list drags exclude each other; several fingers may carry several items.
// While cards or lists are carried, the column under a finger and the board scroll by themselves when an
// item is pushed against their edges. A member picked up from the sidebar or from a card's tile and dropped
// on a tile joins that card (picked up from a tile, he leaves that card at once); tiles under member drags
// show themselves selected.
class PNPBoardDragController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the board screen")
    Q_PROPERTY(QList<QObject *> snapshots READ snapshotObjects NOTIFY snapshotsChanged)
    Q_PROPERTY(bool draggingCardsOrLists READ isDraggingCardsOrLists NOTIFY draggingChanged)
    Q_PROPERTY(bool draggingMembers READ isDraggingMembers NOTIFY draggingChanged)
    Q_PROPERTY(qreal longPressSeconds READ longPressSeconds CONSTANT)
    Q_PROPERTY(QPointF layerOrigin READ layerOrigin WRITE setLayerOrigin NOTIFY layerChanged)
    Q_PROPERTY(QSizeF layerSize READ layerSize WRITE setLayerSize NOTIFY layerChanged)
    Q_PROPERTY(qreal layerScale READ layerScale WRITE setLayerScale NOTIFY layerChanged)
    Q_PROPERTY(qreal boardOffsetX READ boardOffsetX WRITE setBoardOffsetX NOTIFY boardOffsetXChanged)
public:
    static constexpr int longPressMs = 250;
    static constexpr int minimumMoveIntervalMs = 250;
    static constexpr int autoscrollTickMs = 1000 / 60;
    static constexpr qreal autoscrollDecay = 1.0 / 6;

    explicit PNPBoardDragController(PNPBoardViewController *board);
    ~PNPBoardDragController() override;

    // How long a finger rests before it picks an item up.
    static qreal longPressSeconds() { return longPressMs / 1000.0; }

    // ---- The drag layer's geometry ----
    // Where the layer's top-left is in the scene, and its size (the column area's visible part).
    QPointF layerOrigin() const { return m_layerOrigin; }
    void setLayerOrigin(const QPointF &origin);
    QSizeF layerSize() const { return m_layerSize; }
    // How much the layer is drawn enlarged or reduced in the scene (the phone's overview draws it at 0.6).
    qreal layerScale() const { return m_layerScale; }
    void setLayerScale(qreal scale);
    // A new size (rotation) moves the placeholders with their fingers.
    void setLayerSize(const QSizeF &size);
    // How far the column area is scrolled sideways; the view reports it and follows it while autoscrolling.
    qreal boardOffsetX() const { return m_boardOffsetX; }
    // A scroll moves the placeholders with their fingers.
    void setBoardOffsetX(qreal offset);

    // ---- Pointers ----
    // A long press: picks up the card under the pointer (or the member whose picture on its tile is under
    // it), or the list whose title is under it, when the begin rules allow (not under the sidebar). Whether
    // a drag began.
    Q_INVOKABLE bool pressAndHold(int pointerId, const QPointF &scenePoint);
    Q_INVOKABLE void move(int pointerId, const QPointF &scenePoint);
    // A long press on a member's picture (`sceneFrame`: where it shows) in the sidebar or on a card's tile.
    Q_INVOKABLE bool pressAndHoldMember(
        int pointerId, const QPointF &scenePoint, PNPMemberImageView *picture, const QRectF &sceneFrame);
    Q_INVOKABLE bool pressAndHoldMemberOnCard(
        int pointerId, const QPointF &scenePoint, PNPMemberImageView *picture, const QRectF &sceneFrame);
    // Drops what the pointer carries.
    Q_INVOKABLE void release(int pointerId, const QPointF &scenePoint);
    // The window system took the pointer away: what it carries goes home.
    Q_INVOKABLE void cancel(int pointerId);

    // ---- Drags in progress ----
    bool isDraggingCards() const;
    bool isDraggingLists() const;
    bool isDraggingCardsOrLists() const { return isDraggingCards() || isDraggingLists(); }
    bool isDraggingMembers() const { return !m_memberDrags.isEmpty(); }
    // How many member drags are over the card's tile.
    int hoverCount(const PNPCard *card) const { return m_hoverCounts.value(card); }
    bool isCardPlaceholder(const PNPCard *card) const { return m_cardsToPlaceholderData.contains(card); }
    bool isListPlaceholder(const PNPList *list) const { return m_listsToPlaceholderData.contains(list); }
    PNPCardPlaceholderData *placeholderDataForCard(const PNPCard *card) const;
    PNPListPlaceholderData *placeholderDataForList(const PNPList *list) const;
    // The placeholder's row in its column; it must be there.
    int indexPathForPlaceholderData(const PNPCardPlaceholderData *data) const;
    QList<QObject *> snapshotObjects() const;

    // ---- Putting items back ----
    // Cards, then lists, then members.
    void cancelAllDraggingAnimated(bool animated);
    void cancelAllMemberDraggingAnimated(bool animated);
    // The card goes back to its place in its list's column (live updates use this too).
    void cancelCardWithPlaceholderData(PNPCardPlaceholderData *data, bool animated);
    void cancelListWithPlaceholderData(PNPListPlaceholderData *data, bool animated);
    // Takes the placeholder away without putting the item back (the item was archived or deleted).
    void removePlaceholderForCard(PNPCard *card);
    void removePlaceholderForList(PNPList *list);
    // Moves each carried item's placeholder again to what lies under its finger now.
    void repositionAllPlaceholderViews();

    // ---- Autoscroll (PNPBoardDragControllerAutoscroll.cpp) ----
    // One tick: the columns under carried cards, then the board.
    void autoscroll();
    void autoscrollLists();
    void autoscrollBoard();

signals:
    void snapshotsChanged();
    void draggingChanged();
    void layerChanged();
    void boardOffsetXChanged();

private:
    enum class Kind { Card, List };
    struct Drag {
        Kind kind;
        std::shared_ptr<PNPPlaceholderData> data;
        QPointF point; // the pointer in layer coordinates
    };

    // Layer and content (scrolled column area) coordinates.
    QPointF toLayer(const QPointF &scenePoint) const { return (scenePoint - m_layerOrigin) / m_layerScale; }
    QPointF toScene(const QPointF &layerPoint) const { return layerPoint * m_layerScale + m_layerOrigin; }
    QPointF toContent(const QPointF &layerPoint) const { return layerPoint + QPointF(m_boardOffsetX, 0); }
    QRectF contentToLayer(const QRectF &rect) const { return rect.translated(-m_boardOffsetX, 0); }
    // Geometry of the shown columns, in content coordinates.
    QRectF frameOfListView(const PNPListView *listView) const;
    PNPListView *listViewAt(const QPointF &contentPoint) const;
    qreal rowsTop(const PNPListView *listView) const;
    qreal tableHeight(const PNPListView *listView) const;
    QRectF rowFrame(const PNPListView *listView, int row) const;
    // The row at a height of the column's rows (scrolled), -1 when none.
    int rowAt(const PNPListView *listView, qreal yInRows) const;
    void scrollRowIntoView(PNPListView *listView, int row);

    bool canBeginDrags() const;
    bool pickUpCard(int pointerId, PNPListView *listView, int row, const QPointF &layerPoint);
    bool pickUpList(int pointerId, PNPListView *listView, const QPointF &layerPoint);
    void recordDrag(
        int pointerId, Kind kind, const std::shared_ptr<PNPPlaceholderData> &data, const QPointF &layerPoint);
    PNPDragSnapshot *addSnapshot(PNPDragSnapshot *snapshot);
    void removeSnapshot(PNPDragSnapshot *snapshot);
    void fadeOutSnapshot(PNPDragSnapshot *snapshot);
    bool movedTooRecently(const PNPPlaceholderData &data) const;
    void moveCard(Drag &drag);
    void moveList(Drag &drag);
    void dropCard(const std::shared_ptr<PNPCardPlaceholderData> &data);
    void dropList(const std::shared_ptr<PNPListPlaceholderData> &data);
    // The service refused a card's move: the card takes its old place again.
    void putCardBack(PNPCard *card, PNPList *list, double pos);
    void moveCardPlaceholder(
        const std::shared_ptr<PNPCardPlaceholderData> &data, int row, PNPListView *listView, bool animated);
    void moveListPlaceholder(const std::shared_ptr<PNPListPlaceholderData> &data, int index, bool animated);
    // Runs `finish` after the fly-home animation, or at once when not animated.
    void afterAnimation(bool animated, std::function<void()> finish);
    void forgetPointerOf(const PNPPlaceholderData *data);
    void didChangeDragging(bool wereDraggingCardsOrLists);

    // ---- Members (PNPBoardDragControllerMembers.cpp) ----
    struct MemberDrag {
        PNPMember *member; // belongs to the store
        PNPDragSnapshot *snapshot;
        QPointF touchOffset;
        PNPCard *hovered = nullptr; // the card whose tile is under the finger
    };
    // The card whose tile is under the point (content coordinates), if any.
    PNPCard *cardAt(const QPointF &contentPoint) const;
    MemberDrag *pickUpMember(
        int pointerId, const QPointF &scenePoint, PNPMember *member, const QRectF &sceneFrame);
    void moveMember(int pointerId, const QPointF &scenePoint);
    void dropMember(int pointerId);
    void cancelMember(int pointerId, bool animated);
    void hover(PNPCard *card, int change);
    // The card's member change is sent, and its tile redrawn.
    void removeMemberFromCard(PNPMember *member, PNPCard *card);
    void addMemberToCard(PNPMember *member, PNPCard *card);
    // Sends the card's new member or the one taken off it; the tile shows the change at once.
    void sendMemberChange(PNPMember *member, PNPCard *card, bool adding);
    void reloadTile(PNPCard *card);
    void scheduleAutoscroll();

    PNPBoardViewController *m_board; // the parent
    QHash<int, Drag> m_drags; // by pointer
    QHash<const PNPCard *, std::shared_ptr<PNPCardPlaceholderData>> m_cardsToPlaceholderData;
    QHash<const PNPList *, std::shared_ptr<PNPListPlaceholderData>> m_listsToPlaceholderData;
    QHash<int, MemberDrag> m_memberDrags; // by pointer
    QHash<const PNPCard *, int> m_hoverCounts;
    QList<PNPDragSnapshot *> m_snapshots; // children of this
    QPointF m_layerOrigin;
    QSizeF m_layerSize;
    qreal m_layerScale = 1;
    qreal m_boardOffsetX = 0;
    int m_autoscrollTimer = 0;
};
