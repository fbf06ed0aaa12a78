/*
 * Forwards the member, corner radius and font size to a picture object it creates as its child,
 * and keeps its own size, the picture's size and the highlight. A look change on the picture is
 * re-emitted as layoutChanged. A real change of either size is also re-emitted as layoutChanged.
 * So QML re-reads the frame and the forwarded properties together from one signal.
 */
#include "PNPMemberImageButton.h"

#include "PNPMemberImageView.h"

#include <cmath>

PNPMemberImageButton::PNPMemberImageButton(QObject *parent)
    : QObject(parent)
    , m_memberImageView(new PNPMemberImageView(this))
{
    // The forwarding setters emit nothing themselves; this connection is how cornerRadius and
    // fontSize changes reach QML.
    connect(m_memberImageView, &PNPMemberImageView::lookChanged, this, &PNPMemberImageButton::layoutChanged);
}

PNPMember *PNPMemberImageButton::member() const
{
    return m_memberImageView->member();
}

void PNPMemberImageButton::setMember(PNPMember *member)
{
    m_memberImageView->setMember(member);
}

qreal PNPMemberImageButton::cornerRadius() const
{
    return m_memberImageView->cornerRadius();
}

void PNPMemberImageButton::setCornerRadius(qreal radius)
{
    m_memberImageView->setCornerRadius(radius);
}

qreal PNPMemberImageButton::fontSize() const
{
    return m_memberImageView->fontSize();
}

void PNPMemberImageButton::setFontSize(qreal size)
{
    m_memberImageView->setFontSize(size);
}

void PNPMemberImageButton::setSize(const QSizeF &size)
{
    if (size == m_size)
        return;
    m_size = size;
    emit layoutChanged();
}

void PNPMemberImageButton::setMemberImageViewSize(const QSizeF &size)
{
    if (size == m_memberImageViewSize)
        return;
    m_memberImageViewSize = size;
    emit layoutChanged();
}

QRectF PNPMemberImageButton::memberImageViewFrame() const
{
    // Each offset is floored to whole units. A 40×40 picture in a 45×45 button sits at (2, 2), not
    // (2.5, 2.5). A picture larger than the button gets a negative origin.
    const QPointF origin(std::floor((m_size.width() - m_memberImageViewSize.width()) / 2),
        std::floor((m_size.height() - m_memberImageViewSize.height()) / 2));
    return { origin, m_memberImageViewSize };
}

void PNPMemberImageButton::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    emit highlightedChanged();
}

void PNPMemberImageButton::reload()
{
    m_memberImageView->reload();
}
