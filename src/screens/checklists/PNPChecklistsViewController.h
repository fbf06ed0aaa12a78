#pragma once

#include "PNPCardDetailViewController.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPAddCheckItemView.h")
Q_MOC_INCLUDE("PNPCheckItemView.h")
Q_MOC_INCLUDE("PNPChecklistHeaderView.h")
Q_MOC_INCLUDE("PNPChecklistRowsModel.h")

class PNPAddCheckItemView;
class PNPCheckItemView;
class PNPChecklist;
class PNPChecklistHeaderView;
class PNPChecklistItem;
class PNPChecklistRowsModel;
struct PNPObjectChange;

// Every checklist of one card as one vertical stack: per checklist its header, its items and an add-item
// row, then the add-checklist button. The member checks items, renames, adds and deletes checklists and
// items, converts items into cards, and drags items (after a long press) within and between checklists
// while the list scrolls by itself near its edges. Offline, or without the right to change the card, the
// screen is read-only.
//
// The screen keeps its own display order of checklists and items (during a drag it differs from the
// stored order), one row view per object, and follows the store: changes made here or elsewhere arrive as
// store notices and update the rows. Layouts asked for during a bulk update are folded into one.
class PNPChecklistsViewController : public PNPCardDetailViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPChecklistRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool layoutAnimated READ isLayoutAnimated NOTIFY layoutChanged)
    Q_PROPERTY(bool noChecklistsShown READ isNoChecklistsShown NOTIFY layoutChanged)
    Q_PROPERTY(QString noChecklistsText READ noChecklistsText CONSTANT)
    Q_PROPERTY(qreal addChecklistButtonY READ addChecklistButtonY NOTIFY layoutChanged)
    Q_PROPERTY(QString addChecklistButtonTitle READ addChecklistButtonTitle CONSTANT)
    Q_PROPERTY(bool addChecklistButtonEnabled READ isAddChecklistButtonEnabled NOTIFY readOnlyChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(int longPressMs READ longPressMs CONSTANT)
    Q_PROPERTY(qreal contentOffset READ contentOffset NOTIFY contentOffsetChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset NOTIFY contentOffsetChanged)
    Q_PROPERTY(QString menuGlyph READ menuGlyph CONSTANT)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY layoutChanged)
    // Fixed metrics of the rows, for the view.
    Q_PROPERTY(qreal headerInset READ headerInset CONSTANT)
    Q_PROPERTY(qreal headerNameHeight READ headerNameHeight CONSTANT)
    Q_PROPERTY(qreal checkboxWidth READ checkboxWidth CONSTANT)
    Q_PROPERTY(qreal itemMenuWidth READ itemMenuWidth CONSTANT)
    Q_PROPERTY(qreal itemButtonHeight READ itemButtonHeight CONSTANT)
    Q_PROPERTY(qreal itemNameFontSize READ itemNameFontSize CONSTANT)
    Q_PROPERTY(qreal checklistButtonAreaHeight READ checklistButtonAreaHeight CONSTANT)
    Q_PROPERTY(qreal checklistButtonHeight READ checklistButtonHeight CONSTANT)
public:
    static constexpr qreal positionStep = 16384;
    static constexpr int autoScrollIntervalMs = 1000 / 60;
    static constexpr qreal autoScrollZone = 44;
    static constexpr int longPressDurationMs = 240;
    static constexpr qreal addChecklistAreaHeight = 64;
    static constexpr qreal addChecklistButtonHeight = 44;
    static constexpr qreal noChecklistsHeight = 88;

    ~PNPChecklistsViewController() override;

    // ---- Layout hooks of the two forms ----
    virtual qreal horizontalPadding() const = 0;
    virtual qreal progressRightPadding() const = 0;
    // Scrolls the stack to this vertical offset.
    virtual void shouldScrollToOffset(qreal offset) = 0;
    // Keeps the field being edited in view.
    virtual void scrollToFirstResponderAnimated(bool animated) = 0;
    // A menu button was tapped; `anchor` is the button in window coordinates.
    virtual void didTapChecklistMenuButton(PNPChecklistHeaderView *header, const QRectF &anchor) = 0;
    virtual void didTapCheckItemMenuButton(PNPCheckItemView *itemView, const QRectF &anchor) = 0;

    // ---- State ----
    PNPChecklistRowsModel *rows() const { return m_rows; }
    // Offline, or the member may not change the card.
    bool isReadOnly() const;
    bool isAddChecklistButtonEnabled() const { return !isReadOnly(); }
    qreal contentHeight() const { return m_contentHeight; }
    bool isLayoutAnimated() const { return m_layoutAnimated; }
    bool isNoChecklistsShown() const { return m_cachedSortedChecklists.isEmpty(); }
    static QString noChecklistsText() { return QStringLiteral("No checklists yet"); }
    qreal addChecklistButtonY() const { return m_addChecklistButtonY; }
    static QString addChecklistButtonTitle() { return QStringLiteral("Add Checklist"); }
    static int longPressMs() { return longPressDurationMs; }
    QString menuGlyph() const;
    static qreal headerInset();
    static qreal headerNameHeight();
    static qreal checkboxWidth();
    static qreal itemMenuWidth();
    static qreal itemButtonHeight();
    static qreal itemNameFontSize();
    static qreal checklistButtonAreaHeight() { return addChecklistAreaHeight; }
    static qreal checklistButtonHeight() { return addChecklistButtonHeight; }
    QString iconFont() const;

    const QList<PNPChecklist *> &cachedSortedChecklists() const { return m_cachedSortedChecklists; }
    QList<PNPChecklistItem *> cachedSortedCheckItems(PNPChecklist *checklist) const
    {
        return m_cachedSortedCheckItems.value(checklist);
    }
    PNPChecklistHeaderView *headerViewFor(PNPChecklist *checklist) const
    {
        return m_checklistsToHeaderViews.value(checklist);
    }
    PNPCheckItemView *viewFor(PNPChecklistItem *item) const { return m_checkItemsToViews.value(item); }
    PNPAddCheckItemView *addViewFor(PNPChecklist *checklist) const
    {
        return m_checklistsToAddViews.value(checklist);
    }
    PNPCheckItemView *draggedCheckItemView() const;
    bool isDragging() const { return !m_draggedCheckItemView.isNull(); }
    QObject *trackedFirstResponder() const { return m_trackedFirstResponder; }

    // The visible part of the stack as the view shows it (offsets in the stack's coordinates).
    qreal contentOffset() const { return m_contentOffset; }
    qreal visibleHeight() const { return m_visibleHeight; }
    qreal topInset() const { return m_topInset; }
    virtual qreal bottomInset() const { return m_bottomInset; }
    Q_INVOKABLE void setViewport(qreal contentOffset, qreal visibleHeight, qreal topInset);
    // The view's width; a change lays everything out again without animation.
    Q_INVOKABLE void setViewWidth(qreal width);
    qreal viewWidth() const { return m_viewWidth; }

    // ---- Rebuilding and bulk updates ----
    void reloadData();
    void beginBulkUpdates();
    void endBulkUpdates();
    void layoutAnimated(bool animated);

    // ---- What the member does ----
    Q_INVOKABLE void addChecklist();
    // Return in a checklist's add-item field.
    Q_INVOKABLE void addItemReturnPressed(PNPAddCheckItemView *addView, const QString &text);
    Q_INVOKABLE void checklistNameEditingBegan(PNPChecklistHeaderView *header);
    Q_INVOKABLE void checklistNameEditingEnded(PNPChecklistHeaderView *header, const QString &text);
    Q_INVOKABLE void checkItemNameEditingBegan(PNPCheckItemView *itemView);
    // The name as typed; a line break keeps the text before it and ends the editing.
    Q_INVOKABLE void checkItemNameChanged(PNPCheckItemView *itemView, const QString &text);
    // Ends the editing of the name as last typed.
    Q_INVOKABLE void checkItemNameEditingEnded(PNPCheckItemView *itemView);
    Q_INVOKABLE void addItemEditingBegan(PNPAddCheckItemView *addView);
    Q_INVOKABLE void addItemEditingEnded(PNPAddCheckItemView *addView);
    Q_INVOKABLE void didTapCheckButton(PNPCheckItemView *itemView);
    Q_INVOKABLE void checklistMenuButtonTapped(PNPChecklistHeaderView *header, const QRectF &anchor);
    Q_INVOKABLE void checkItemMenuButtonTapped(PNPCheckItemView *itemView, const QRectF &anchor);
    // A tap on the background ends editing.
    Q_INVOKABLE void backgroundTapped();

    void deleteChecklist(PNPChecklist *checklist);
    void deleteCheckItem(PNPChecklistItem *item);
    void convertCheckItemToCard(PNPChecklistItem *item);

    // ---- Dragging items ----
    // A long press on an item row at `touchPoint` (in the row). It starts no drag while read-only nor on a
    // button or the focused field (`onControl`). Answers whether a drag started.
    Q_INVOKABLE bool beginDrag(PNPCheckItemView *itemView, QPointF touchPoint, bool onControl);
    // The finger at `point` in the stack's coordinates.
    Q_INVOKABLE void moveDrag(QPointF point);
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void cancelDrag();
    // The `pos` of the item dropped at index `index` of a list whose positions are `positions` (the dropped
    // item's own included at that index), computed in single precision.
    static float dropPosition(const QList<double> &positions, qsizetype index);
    // One autoscroll step (the timer's tick).
    void autoScrollTick();

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

    // The "Sync Error" alert of an item added to a checklist the service does not know yet.
    static QString syncErrorTitle() { return QStringLiteral("Sync Error"); }
    static QString syncErrorMessage();

signals:
    void layoutChanged();
    void readOnlyChanged();
    void contentOffsetChanged();
    // The view puts the focus into this add-item row's field without scrolling for it.
    void addItemFocusRequested(PNPAddCheckItemView *addView);
    // The view takes the focus away from every field.
    void endEditingRequested();

protected:
    PNPChecklistsViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    void setContentOffset(qreal offset);
    void setBottomInset(qreal inset);
    // The frame of the tracked field's row, or an empty rectangle.
    QRectF trackedFirstResponderFrame() const;
    void saveStore();

private:
    using ItemList = QList<PNPChecklistItem *>;
    struct Target {
        PNPChecklist *checklist = nullptr;
        qsizetype index = 0;
    };

    void removeAllRowViews();
    void layout(bool animated);
    void refreshRowsModel();
    void refreshHeader(PNPChecklist *checklist, bool animated);
    void refreshItemView(PNPChecklistItem *item);
    void sortChecklists();
    void sortItems(PNPChecklist *checklist);

    // Store observation
    void observeCard();
    void stopObservingCard();
    void observeChecklist(PNPChecklist *checklist);
    void observeItem(PNPChecklistItem *item);
    void stopObserving(PNPManagedObject *object);
    void cardChecklistsChanged(const PNPObjectChange &change);
    void checklistItemsChanged(PNPChecklist *checklist, const PNPObjectChange &change);
    void insertChecklists(const QList<PNPManagedObject *> &checklists);
    void removeChecklists(const QList<PNPManagedObject *> &checklists);
    void insertItems(PNPChecklist *checklist, const QList<PNPManagedObject *> &items);
    void removeItems(PNPChecklist *checklist, const QList<PNPManagedObject *> &items);
    PNPCheckItemView *makeItemView(PNPChecklistItem *item);
    void makeChecklistViews(PNPChecklist *checklist);
    void removeCheckItemLocally(PNPChecklistItem *item);

    // Dragging
    Target dragTarget() const;
    void applyDragTarget(const Target &target);
    void finishDrag();
    void scheduleAutoScroll();
    void stopAutoScroll();

    void trackFirstResponder(QObject *view);

    PNPChecklistRowsModel *m_rows;
    QList<PNPChecklist *> m_cachedSortedChecklists;
    QHash<PNPChecklist *, ItemList> m_cachedSortedCheckItems;
    QHash<PNPChecklist *, PNPChecklistHeaderView *> m_checklistsToHeaderViews;
    QHash<PNPChecklistItem *, PNPCheckItemView *> m_checkItemsToViews;
    QHash<PNPChecklist *, PNPAddCheckItemView *> m_checklistsToAddViews;
    QHash<PNPManagedObject *, QList<int>> m_observations;
    QList<int> m_cardObservations;

    QPointer<PNPCheckItemView> m_draggedCheckItemView;
    qsizetype m_previousDragIndex = 0;
    PNPChecklist *m_previousDragChecklist = nullptr;
    QPointF m_touchOffset;
    qreal m_dragDistanceToTopThreshold = 0;
    qreal m_dragDistanceToBottomThreshold = 0;
    int m_autoScrollTimer = 0;

    int m_bulkUpdateCount = 0;
    bool m_bulkUpdateAnimated = false;
    bool m_layoutPending = false;
    qreal m_widthAtLastLayout = -1;
    QPointer<QObject> m_trackedFirstResponder;

    qreal m_viewWidth = 320;
    qreal m_contentOffset = 0;
    qreal m_visibleHeight = 480;
    qreal m_topInset = 0;
    qreal m_bottomInset = 0;
    qreal m_contentHeight = 0;
    qreal m_addChecklistButtonY = 0;
    bool m_layoutAnimated = false;
};
