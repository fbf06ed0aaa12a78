#pragma once

#include "PNPScreenPresenter.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPNavigationController.h")

class PNPNavigationController;

// One container presented over others: how (full screen, sheet, popover with its anchor) and over which.
class PNPPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPNavigationController *container READ container CONSTANT)
    Q_PROPERTY(bool fullScreen READ isFullScreen CONSTANT)
    Q_PROPERTY(bool formSheet READ isFormSheet CONSTANT)
    Q_PROPERTY(bool popover READ isPopover CONSTANT)
    Q_PROPERTY(QRectF anchor READ anchor NOTIFY anchorChanged)
    Q_PROPERTY(int arrowDirections READ arrowDirections NOTIFY anchorChanged)
    Q_PROPERTY(bool animated READ isAnimated CONSTANT)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY frameChanged)
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(bool collapsed READ isCollapsed NOTIFY transitionChanged)
    Q_PROPERTY(bool closing READ isClosing NOTIFY transitionChanged)
    Q_PROPERTY(QRectF collapsedBounds READ collapsedBounds NOTIFY transitionChanged)
    Q_PROPERTY(qreal collapsedScale READ collapsedScale NOTIFY transitionChanged)
    Q_PROPERTY(int transitionDuration READ transitionDuration CONSTANT)
public:
    // How long growing out of a frame, or shrinking into one, takes.
    static constexpr int transitionDurationMs = 300;

    // A popover's size when its screen names none.
    static constexpr QSizeF defaultPopoverSize { 320, 480 };

    PNPPresentation(PNPNavigationController *container, PNPNavigationController *presenting,
        PNPPresentationStyle style, bool animated, QObject *parent = nullptr);

    PNPNavigationController *container() const;
    PNPNavigationController *presenting() const;
    PNPPresentationStyle style() const { return m_style; }
    bool isFullScreen() const { return m_style == PNPPresentationStyle::FullScreen; }
    bool isFormSheet() const { return m_style == PNPPresentationStyle::FormSheet; }
    bool isPopover() const { return m_style == PNPPresentationStyle::Popover; }
    QRectF anchor() const { return m_anchor; }
    int arrowDirections() const { return m_arrowDirections; }
    void setAnchor(const QRectF &anchor, int arrowDirections);
    bool isAnimated() const { return m_animated; }
    // The size the container's first screen asks for, or the default.
    QSizeF popoverSize() const;

    // The window the container is shown in, as its view measures it.
    QSizeF windowSize() const { return m_windowSize; }
    void setWindowSize(const QSizeF &size);
    // Where the container stands in the window: covering it, as a sheet, or as a popover of popoverSize()
    // at its anchor.
    QRectF frame() const;
    // A sheet: at most 540 × 620 points, centred, 20 points clear of each edge.
    static QRectF sheetFrame(const QSizeF &window);
    // A popover: `size` trimmed to the window, 8 points under the middle of its anchor, 10 points clear of
    // the window's edges.
    static QRectF popoverFrame(const QSizeF &size, const QRectF &anchor, const QSizeF &window);

    // ---- Growing and shrinking ----
    // The container grows out of `frame` (window coordinates), where it is drawn transparent at `scale`
    // (its full-size layout scaled down), to its own frame.
    void growFrom(const QRectF &frame, qreal scale);
    // The container shrinks into `frame` at `scale` and fades out; whoever asked dismisses it once the
    // transition is over.
    void shrinkInto(const QRectF &frame, qreal scale);
    // Whether it is drawn at the collapsed frame (before growing, or shrinking away).
    bool isCollapsed() const { return m_collapsed; }
    // Whether it is shrinking away (the view animates into the collapsed frame only then).
    bool isClosing() const { return m_closing; }
    QRectF collapsedFrame() const { return m_collapsedFrame; }
    qreal collapsedScale() const { return m_collapsedScale; }
    // The unscaled rectangle that, scaled about its centre, covers the collapsed frame.
    QRectF collapsedBounds() const;
    int transitionDuration() const { return transitionDurationMs; }

signals:
    // The anchor is set once the popover was presented.
    void anchorChanged();
    void frameChanged();
    void transitionChanged();

private:
    void setCollapsed(bool collapsed, bool closing, const QRectF &frame, qreal scale);

    QPointer<PNPNavigationController> m_container;
    QPointer<PNPNavigationController> m_presenting;
    PNPPresentationStyle m_style;
    bool m_animated;
    QRectF m_anchor;
    int m_arrowDirections = 0;
    QSizeF m_windowSize;
    bool m_collapsed = false;
    bool m_closing = false;
    QRectF m_collapsedFrame;
    qreal m_collapsedScale = 1;
};
