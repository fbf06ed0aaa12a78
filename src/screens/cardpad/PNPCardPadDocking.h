#pragma once

#include <QtGlobal>

// The geometry of the tablet card's header and toolbar inside the card's one outer scroller: the header
// (name, description page, right column) sits at `headerOffset()` in the scroller's content, the toolbar
// right below it, the selected tab's content below the toolbar. The toolbar docks at the top (header at its
// minimum height, toolbar at the top of the view), in the middle (header at its minimum height, fully in
// view) or at the bottom (the header fills the view above the toolbar). A drag of the toolbar moves header
// and scroller; its release docks by its velocity or by the room left below the toolbar. All values are in
// points, y grows downwards.
class PNPCardPadDocking {
public:
    enum class Dock { Top, Middle, Bottom };
    // What a release did: kept the edited field in view, left everything where it was, or docked.
    enum class Release { KeepFieldInView, Stay, Top, Middle, Bottom };

    // The header's content is its taller part plus this much room.
    static constexpr qreal headerContentPadding = 44;
    // The header's minimum height never follows its content beyond this.
    static constexpr qreal headerContentLimit = 290;
    // Room the header keeps beside the Save button while the description is edited.
    static constexpr qreal saveButtonRoom = 55;
    // Movement held back when a drag turns from scrolling to resizing the header, or the other way.
    static constexpr qreal dragHoldBack = 44;
    // Release speed (points per second) from which a drag counts as a flick.
    static constexpr qreal flickVelocity = 1000;
    // A release with this little room below the toolbar docks it at the bottom.
    static constexpr qreal bottomSnapDistance = 200;

    // Height of the scroller's viewport (the keyboard not subtracted).
    qreal visibleHeight() const { return m_visibleHeight; }
    void setVisibleHeight(qreal height);
    qreal toolbarHeight() const { return m_toolbarHeight; }
    void setToolbarHeight(qreal height);
    // The keyboard's height while it shows, else 0.
    qreal keyboardHeight() const { return m_keyboardHeight; }
    void setKeyboardHeight(qreal height);
    void setSaveButtonHeight(qreal height);
    // Heights of the description page and of the right column, as laid out.
    void setHeaderContentHeights(qreal descriptionPageHeight, qreal rightColumnHeight);
    bool isEditingDescription() const { return m_editingDescription; }

    qreal headerHeight() const { return m_headerHeight; }
    qreal headerOffset() const { return m_headerOffset; }
    // The scroller's content position (its content y at the view's top).
    qreal scrollPosition() const { return m_scrollPosition; }
    qreal toolbarY() const { return m_headerOffset + m_headerHeight; }
    qreal contentY() const { return toolbarY() + m_toolbarHeight; }
    // The room the tab's content shows in: from the toolbar's bottom edge (or the view's top) down to the
    // keyboard (or the view's bottom).
    qreal tabContentHeight() const;

    qreal minimumHeaderHeight() const;
    // The header fills the view above the toolbar (and the keyboard) while no field of the tab's content is
    // tracked (being edited and kept in view).
    bool fillsScreen(bool fieldTracked) const;
    // Set while the header is docked at the bottom; it then follows the view's and the keyboard's height.
    bool headerWantsFullScreen() const { return m_wantsFullScreen; }
    // Room between the toolbar's bottom edge and the top of the keyboard (or the view's bottom).
    qreal spaceBelowToolbar() const;

    void dock(Dock dock);
    // Editing the description docks at the bottom; ending it (saved or not) docks in the middle.
    void beginDescriptionEditing();
    void endDescriptionEditing();
    // A tab was selected: the toolbar leaves the bottom when the header filled the screen. Answers whether it
    // moved.
    bool tabSelected(bool fieldTracked);

    // The header holds still while its description is edited: drags then change nothing.
    void beginDrag();
    // The drag's total movement since it began, positive downwards.
    void drag(qreal translation);
    // Ends the drag with its vertical velocity (points per second, positive downwards); a field being edited
    // (tracked in the tab's content, or the description) is kept in view instead. After a rotation the
    // rule runs again without velocity.
    Release release(qreal velocity, bool fieldTracked);

    qreal toolbarPanStartHeaderHeight() const { return m_panStartHeaderHeight; }
    qreal toolbarPanStartScrollPosition() const { return m_panStartScrollPosition; }

private:
    qreal bottomDockHeaderHeight() const;
    qreal topDockScrollPosition(qreal headerHeight) const;
    bool headerFullyVisible() const;
    // Fits the header again after one of the values it depends on changed.
    void refit(bool wasAtMinimum);
    // Puts the header back at the content's top without moving anything on screen.
    void settleHeaderAtTop();
    Release dockFor(Release release);

    qreal m_visibleHeight = 0;
    qreal m_toolbarHeight = 0;
    qreal m_keyboardHeight = 0;
    qreal m_saveButtonHeight = 0;
    qreal m_descriptionPageHeight = 0;
    qreal m_rightColumnHeight = 0;
    bool m_editingDescription = false;
    bool m_wantsFullScreen = false;
    qreal m_headerHeight = 0;
    qreal m_headerOffset = 0;
    qreal m_scrollPosition = 0;
    qreal m_panStartHeaderHeight = 0;
    qreal m_panStartScrollPosition = 0;
    qreal m_panMinimumHeaderHeight = 0;
};
