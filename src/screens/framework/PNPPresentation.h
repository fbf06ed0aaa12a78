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
    Q_PROPERTY(QSizeF popoverSize READ popoverSize CONSTANT)
public:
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

signals:
    // The anchor is set once the popover was presented.
    void anchorChanged();

private:
    QPointer<PNPNavigationController> m_container;
    QPointer<PNPNavigationController> m_presenting;
    PNPPresentationStyle m_style;
    bool m_animated;
    QRectF m_anchor;
    int m_arrowDirections = 0;
};
