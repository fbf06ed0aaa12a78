#include "PNPPresentation.h"

#include "PNPNavigationController.h"
#include "PNPViewController.h"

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
    emit anchorChanged();
}

QSizeF PNPPresentation::popoverSize() const
{
    const PNPViewController *screen = m_container ? m_container->rootViewController() : nullptr;
    const QSizeF size = screen ? screen->preferredContentSize() : QSizeF();
    return size.isEmpty() ? defaultPopoverSize : size;
}
