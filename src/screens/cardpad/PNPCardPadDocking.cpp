/*
 * Keeps the tablet card's header height, header offset and scroll position consistent as layout
 * inputs change and as the toolbar is dragged. Each setter notes whether the header sat at its
 * minimum before the change, then refits it, so a header at its minimum follows its content. Drags
 * work from values stored by beginDrag, so beginDrag must come before drag and release.
 */
#include "PNPCardPadDocking.h"

#include <algorithm>

namespace {
// Positions reported by a scroller carry fractions; half a point still counts as in place.
constexpr qreal positionTolerance = 0.5;
} // namespace

void PNPCardPadDocking::setVisibleHeight(qreal height)
{
    const bool atMinimum = m_headerHeight == minimumHeaderHeight();
    m_visibleHeight = height;
    refit(atMinimum);
}

void PNPCardPadDocking::setToolbarHeight(qreal height)
{
    const bool atMinimum = m_headerHeight == minimumHeaderHeight();
    m_toolbarHeight = height;
    refit(atMinimum);
}

void PNPCardPadDocking::setKeyboardHeight(qreal height)
{
    const bool atMinimum = m_headerHeight == minimumHeaderHeight();
    m_keyboardHeight = height;
    refit(atMinimum);
}

void PNPCardPadDocking::setSaveButtonHeight(qreal height)
{
    const bool atMinimum = m_headerHeight == minimumHeaderHeight();
    m_saveButtonHeight = height;
    refit(atMinimum);
}

void PNPCardPadDocking::setHeaderContentHeights(qreal descriptionPageHeight, qreal rightColumnHeight)
{
    // Read before the heights change, because the minimum depends on them; a header at the old
    // minimum then moves to the new one.
    const bool atMinimum = m_headerHeight == minimumHeaderHeight();
    m_descriptionPageHeight = descriptionPageHeight;
    m_rightColumnHeight = rightColumnHeight;
    refit(atMinimum);
}

qreal PNPCardPadDocking::tabContentHeight() const
{
    // This is how far the content's top still sits below the view's top. E.g. with view 1000,
    // keyboard 300, content at 400 and scroll 100, the result is 1000 - 300 - 300 = 400.
    const qreal top = std::max(qreal(0), contentY() - m_scrollPosition);
    return std::max(qreal(0), m_visibleHeight - m_keyboardHeight - top);
}

qreal PNPCardPadDocking::minimumHeaderHeight() const
{
    // While the description is edited the header keeps the height it has.
    const qreal content = m_editingDescription
        ? m_headerHeight
        : std::max(m_descriptionPageHeight, m_rightColumnHeight) + headerContentPadding;
    // The Save button's room is a floor and the content limit a ceiling. E.g. content 500 with a
    // Save button of 30 gives max(85, min(500, 290)) = 290.
    return std::max(m_saveButtonHeight + saveButtonRoom, std::min(content, headerContentLimit));
}

bool PNPCardPadDocking::fillsScreen(bool fieldTracked) const
{
    // A view not laid out yet has nothing to fill.
    return m_visibleHeight > 0 && !fieldTracked
        && m_headerHeight >= m_visibleHeight - m_toolbarHeight - m_keyboardHeight;
}

qreal PNPCardPadDocking::spaceBelowToolbar() const
{
    return m_visibleHeight + m_scrollPosition - m_keyboardHeight - contentY();
}

void PNPCardPadDocking::dock(Dock dock)
{
    switch (dock) {
    case Dock::Top:
    case Dock::Middle:
        settleHeaderAtTop();
        m_wantsFullScreen = false;
        m_headerHeight = minimumHeaderHeight();
        // Top scrolls one point past the toolbar's top edge; middle scrolls to the header's top.
        m_scrollPosition = dock == Dock::Top ? topDockScrollPosition(m_headerHeight) : m_headerOffset;
        break;
    case Dock::Bottom:
        // The header fills the view where the member is, so nothing below it jumps into view.
        m_wantsFullScreen = true;
        // The header moves to the part of the content the view shows now, so it fills the view
        // without scrolling.
        m_headerOffset = m_scrollPosition;
        m_headerHeight = bottomDockHeaderHeight();
        break;
    }
}

void PNPCardPadDocking::beginDescriptionEditing()
{
    m_editingDescription = true;
    dock(Dock::Bottom);
}

void PNPCardPadDocking::endDescriptionEditing()
{
    m_editingDescription = false;
    dock(Dock::Middle);
}

bool PNPCardPadDocking::tabSelected(bool fieldTracked)
{
    if (!fillsScreen(fieldTracked))
        return false;
    dock(Dock::Middle);
    return true;
}

void PNPCardPadDocking::beginDrag()
{
    if (m_editingDescription)
        return;
    m_panStartHeaderHeight = m_headerHeight;
    m_panStartScrollPosition = m_scrollPosition;
    m_panMinimumHeaderHeight = minimumHeaderHeight();
    m_wantsFullScreen = false;
}

void PNPCardPadDocking::drag(qreal translation)
{
    // The header holds still while its description is edited.
    if (m_editingDescription)
        return;
    const qreal startHeight = m_panStartHeaderHeight;
    const qreal startScroll = m_panStartScrollPosition;
    if (translation >= 0) {
        // Scroll back to the header's top first, then grow the header down to the bottom dock.
        const qreal scrollRoom = std::max(qreal(0), startScroll - m_headerOffset);
        const qreal scrolled = std::min(translation, scrollRoom);
        qreal growth = translation - scrolled;
        if (scrollRoom > 0)
            growth = std::max(qreal(0), growth - dragHoldBack);
        m_scrollPosition = startScroll - scrolled;
        const qreal maximumHeight = std::max(startHeight, bottomDockHeaderHeight());
        m_headerHeight = std::min(maximumHeight, startHeight + growth);
    } else {
        // Shrink the header to its minimum first, then scroll up to the top dock.
        const qreal movement = -translation;
        const qreal shrinkRoom = std::max(qreal(0), startHeight - m_panMinimumHeaderHeight);
        const qreal shrunk = std::min(movement, shrinkRoom);
        qreal scrolling = movement - shrunk;
        if (shrinkRoom > 0)
            scrolling = std::max(qreal(0), scrolling - dragHoldBack);
        m_headerHeight = startHeight - shrunk;
        m_scrollPosition = std::min(topDockScrollPosition(m_headerHeight), startScroll + scrolling);
    }
}

PNPCardPadDocking::Release PNPCardPadDocking::release(qreal velocity, bool fieldTracked)
{
    if (fieldTracked || m_editingDescription)
        return Release::KeepFieldInView;
    // A downward flick docks at the bottom if the header is fully in view, else in the middle. An
    // upward flick docks in the middle if the header is fully in view, else at the top.
    if (velocity > flickVelocity)
        return dockFor(headerFullyVisible() ? Release::Bottom : Release::Middle);
    if (velocity < -flickVelocity)
        return dockFor(headerFullyVisible() ? Release::Middle : Release::Top);
    // Without a flick, 200 points or less below the toolbar snaps it to the bottom; otherwise only
    // the header's offset is folded back into the scroll position.
    if (spaceBelowToolbar() <= bottomSnapDistance)
        return dockFor(Release::Bottom);
    settleHeaderAtTop();
    return Release::Stay;
}

qreal PNPCardPadDocking::bottomDockHeaderHeight() const
{
    return m_visibleHeight - m_toolbarHeight + 1 - m_keyboardHeight;
}

qreal PNPCardPadDocking::topDockScrollPosition(qreal headerHeight) const
{
    return m_headerOffset + headerHeight + 1;
}

bool PNPCardPadDocking::headerFullyVisible() const
{
    return m_scrollPosition <= m_headerOffset + positionTolerance;
}

void PNPCardPadDocking::refit(bool wasAtMinimum)
{
    // A bottom-docked header follows the view. Otherwise the header takes the new minimum if it
    // sat at the old one, or if the minimum has risen above it.
    if (m_wantsFullScreen)
        m_headerHeight = bottomDockHeaderHeight();
    else if (wasAtMinimum || m_headerHeight < minimumHeaderHeight())
        m_headerHeight = minimumHeaderHeight();
}

void PNPCardPadDocking::settleHeaderAtTop()
{
    // The scroll position drops by the offset just as the header moves up, so nothing moves on
    // screen; it is clamped at 0.
    m_scrollPosition = std::max(qreal(0), m_scrollPosition - m_headerOffset);
    m_headerOffset = 0;
}

PNPCardPadDocking::Release PNPCardPadDocking::dockFor(Release release)
{
    dock(release == Release::Top ? Dock::Top : release == Release::Middle ? Dock::Middle : Dock::Bottom);
    return release;
}
