/*
 * Lays out the board header's right-hand buttons from right to left against the header's width and
 * bottom edge, and works out the width left for the title. Each button measures its title and
 * badge once per text change and reports changes through a signal the layout listens to, so a new
 * badge re-runs the layout. A re-entry guard keeps the positions set during layout from starting
 * it again.
 */
#include "PNPBoardHeaderLayout.h"

#include "PNPIcons.h"
#include "PNPTextMeasurer.h"
#include "PNPUtils.h"

#include <QRectF>

namespace {
qreal textWidth(const QString &text, const QFont &font)
{
    // Bounds this large never wrap, so the result is the text's natural one-line width.
    return PNPTextMeasurer::current()
        .sizeOfText(text, font, QSizeF(1e6, 1e6), PNPTextMeasurer::Wrapping::SingleLineTruncated)
        .width();
}
} // namespace

PNPBoardHeaderButton::PNPBoardHeaderButton(const QString &title, QObject *parent)
    : QObject(parent)
    , m_title(title)
{
    measure();
}

void PNPBoardHeaderButton::measure()
{
    // Measured once per text: the header lays its buttons out on every change of any of them.
    m_titleWidth = textWidth(m_title, PNPFonts::systemFont(fontSize));
    // An empty badge is 0 wide, and width() then adds no space for it.
    m_badgeWidth
        = m_badgeText.isEmpty() ? 0 : textWidth(m_badgeText, PNPFonts::boldSystemFont(fontSize)) + inset;
}

void PNPBoardHeaderButton::setBadgeText(const QString &text, bool animated)
{
    if (text == m_badgeText)
        return;
    // Keeps the right edge fixed: a badge that grows by 10 moves x left by 10.
    const qreal right = m_x + width();
    m_badgeText = text;
    measure();
    m_lastChangeAnimated = animated;
    // The layout then computes this same position, so setPosition() returns early and the animated
    // flag survives.
    m_x = right - width();
    emit changed();
}

int PNPBoardHeaderButton::animationMs() const
{
    return PNPUtils::animationDurationMs(m_lastChangeAnimated);
}

qreal PNPBoardHeaderButton::width() const
{
    // With inset i, title t and measured badge b: i + t + i + (b + i) + i, or i + t + i without a
    // badge.
    return inset + m_titleWidth + inset + (m_badgeWidth > 0 ? m_badgeWidth + inset : 0);
}

void PNPBoardHeaderButton::setPosition(qreal x, qreal y)
{
    if (x == m_x && y == m_y)
        return;
    // Moves made by the layout are not animated; only a badge change keeps the caller's flag.
    m_lastChangeAnimated = false;
    m_x = x;
    m_y = y;
    emit changed();
}

void PNPBoardHeaderButton::tap(const QRectF &rectInWindow)
{
    emit tapped(rectInWindow);
}

PNPBoardHeaderLayout::PNPBoardHeaderLayout(QObject *parent)
    : QObject(parent)
{
}

QString PNPBoardHeaderLayout::dismissGlyph()
{
    return PNPIcons::glyph(QStringLiteral("back-white.png"));
}

QString PNPBoardHeaderLayout::archiveGlyph()
{
    return PNPIcons::glyph(QStringLiteral("archive-white.png"));
}

void PNPBoardHeaderLayout::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    layoutButtons();
}

void PNPBoardHeaderLayout::setIconWidth(qreal width)
{
    if (width == m_iconWidth)
        return;
    m_iconWidth = width;
    emit layoutChanged();
}

void PNPBoardHeaderLayout::setTitleButtonIconWidth(qreal width)
{
    if (width == m_titleButtonIconWidth)
        return;
    m_titleButtonIconWidth = width;
    emit layoutChanged();
}

qreal PNPBoardHeaderLayout::titleWidth() const
{
    // The title ends at the leftmost button, or at the right margin when there are no buttons.
    const qreal right = m_rightButtons.isEmpty() ? m_width - rightMargin : m_rightButtons.first()->x();
    qreal width = right - titleLeft() - m_titleButtonIconWidth;
    if (m_iconWidth > 0)
        width -= m_iconWidth + markSpacing;
    // Clamped so that a crowded header gives the title 0 rather than a negative width.
    return qMax(qreal(0), width);
}

void PNPBoardHeaderLayout::setRightButtons(const QList<PNPBoardHeaderButton *> &buttons)
{
    // Old buttons are disconnected so that buttons no longer shown cannot trigger the layout.
    for (PNPBoardHeaderButton *button : std::as_const(m_rightButtons))
        disconnect(button, nullptr, this, nullptr);
    m_rightButtons = buttons;
    for (PNPBoardHeaderButton *button : buttons)
        connect(button, &PNPBoardHeaderButton::changed, this, &PNPBoardHeaderLayout::layoutButtons);
    layoutButtons();
    emit rightButtonsChanged();
}

void PNPBoardHeaderLayout::layoutButtons()
{
    // A button moved here reports its change, which comes back here while the loop runs.
    if (m_layingOut)
        return;
    m_layingOut = true;
    qreal right = m_width - rightMargin;
    // Walking from the last button places it at the right margin, and each earlier one to its
    // left.
    for (qsizetype i = m_rightButtons.size() - 1; i >= 0; --i) {
        PNPBoardHeaderButton *button = m_rightButtons.at(i);
        right -= button->width();
        // Buttons are bottom-aligned to headerHeight, whatever their own height.
        button->setPosition(right, headerHeight - button->height());
    }
    m_layingOut = false;
    emit layoutChanged();
}

QList<QObject *> PNPBoardHeaderLayout::rightButtonObjects() const
{
    // Converted to a QObject list for the QML property.
    return { m_rightButtons.cbegin(), m_rightButtons.cend() };
}
