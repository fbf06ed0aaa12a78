/*
 * Holds how one container is presented and works out its frame in the window. The frame comes from
 * the style, the window size and, for popovers, the anchor and the root screen's preferred size.
 * It also holds the grow and shrink state that a view animates between the collapsed frame and the
 * full frame.
 */
#include "PNPPresentation.h"

#include "PNPNavigationController.h"
#include "PNPViewController.h"

#include <algorithm>

PNPPresentation::PNPPresentation(PNPNavigationController *container, PNPNavigationController *presenting,
    PNPPresentationStyle style, bool animated, QObject *parent)
    : QObject(parent)
    , m_container(container)
    , m_presenting(presenting)
    , m_style(style)
    , m_animated(animated)
{
}

PNPNavigationController *PNPPresentation::container() const
{
    return m_container;
}

PNPNavigationController *PNPPresentation::presenting() const
{
    return m_presenting;
}

void PNPPresentation::setAnchor(const QRectF &anchor, int arrowDirections)
{
    m_anchor = anchor;
    m_arrowDirections = arrowDirections;
    // Both signals fire because a popover's frame is computed from the anchor.
    emit anchorChanged();
    emit frameChanged();
}

void PNPPresentation::setWindowSize(const QSizeF &size)
{
    // An equal size returns early, so frameChanged fires only when the size really changes.
    if (size == m_windowSize)
        return;
    m_windowSize = size;
    emit frameChanged();
}

QRectF PNPPresentation::frame() const
{
    switch (m_style) {
    case PNPPresentationStyle::FormSheet:
        return sheetFrame(m_windowSize);
    case PNPPresentationStyle::Popover: {
        return popoverFrame(popoverSize(), m_anchor, m_windowSize);
    }
    default:
        return { QPointF(), m_windowSize };
    }
}

QRectF PNPPresentation::popoverFrame(const QSizeF &size, const QRectF &anchor, const QSizeF &window)
{
    constexpr qreal edgeClearance = 10;
    constexpr qreal arrowGap = 8;
    // Example: size 320×480, window 1024×768, anchor (500,100,40,20) give width 320, top 128,
    // height min(480, 630) = 480, and x clamp(520 − 160, 10, 694) = 360.
    const qreal width = std::min(size.width(), window.width() - 2 * edgeClearance);
    const qreal top = anchor.bottom() + arrowGap;
    const qreal height = std::min(size.height(), window.height() - top - edgeClearance);
    const qreal x = std::clamp(anchor.center().x() - width / 2, edgeClearance,
        std::max(edgeClearance, window.width() - width - edgeClearance));
    // An anchor near the window's bottom can make the height negative; it becomes 0 instead.
    return { x, top, std::max<qreal>(0, width), std::max<qreal>(0, height) };
}

QRectF PNPPresentation::sheetFrame(const QSizeF &window)
{
    constexpr qreal edgeClearance = 20;
    // Window 1024×768 gives 540×620 at (242,74); window 400×600 gives 360×560 at (20,20).
    const QSizeF size(std::min<qreal>(540, window.width() - 2 * edgeClearance),
        std::min<qreal>(620, window.height() - 2 * edgeClearance));
    return { QPointF((window.width() - size.width()) / 2, (window.height() - size.height()) / 2), size };
}

QSizeF PNPPresentation::popoverSize() const
{
    const PNPViewController *screen = m_container ? m_container->rootViewController() : nullptr;
    const QSizeF size = screen ? screen->preferredContentSize() : QSizeF();
    // A missing screen, or a preferred size with zero width or height, falls back to the 320×480
    // default.
    return size.isEmpty() ? defaultPopoverSize : size;
}

// ---- Growing and shrinking ----

void PNPPresentation::setCollapsed(bool collapsed, bool closing, const QRectF &frame, qreal scale)
{
    m_collapsed = collapsed;
    m_closing = closing;
    m_collapsedFrame = frame;
    // A zero or negative scale is taken as 1, which also keeps collapsedBounds from dividing by
    // zero.
    m_collapsedScale = scale > 0 ? scale : 1;
    emit transitionChanged();
}

void PNPPresentation::growFrom(const QRectF &frame, qreal scale)
{
    // Drawn at the frame first, so that the view animates from there to the full frame.
    setCollapsed(true, false, frame, scale);
    // Each call emits transitionChanged, so a view sees collapsed go true and then false.
    setCollapsed(false, false, frame, scale);
}

void PNPPresentation::shrinkInto(const QRectF &frame, qreal scale)
{
    setCollapsed(true, true, frame, scale);
}

QRectF PNPPresentation::collapsedBounds() const
{
    // Example: frame (100,100,50,40) at scale 0.5 gives a 100×80 rectangle with the same centre
    // (125,120), that is (75,80,100,80).
    const QSizeF size = m_collapsedFrame.size() / m_collapsedScale;
    return { m_collapsedFrame.center() - QPointF(size.width() / 2, size.height() / 2), size };
}
