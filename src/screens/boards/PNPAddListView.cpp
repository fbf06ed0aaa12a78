/*
 * Holds the add-list form's state for its QML view. The board calls reset, willAddListWithName and
 * the frame setters, the view reports the text and the keyboard, and the delegate hears requests
 * to add or cancel. The name label's height is measured from the name and the width, and it feeds
 * nameAreaHeight and sizeThatFits. An animated hide fades and shrinks together, then finishes on a
 * single-shot timer that showWithHeight stops.
 */
#include "PNPAddListView.h"

#include "PNPListView.h"
#include "PNPTextMeasurer.h"
#include "PNPUtils.h"

#include <QtMath>

PNPAddListView::PNPAddListView(QObject *parent)
    : QObject(parent)
{
    // Single-shot, so each animated hide ends in exactly one finishHiding().
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &PNPAddListView::finishHiding);
}

void PNPAddListView::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    resizeNameLabel();
}

void PNPAddListView::reset()
{
    setState(State::Editing);
    setText(QString());
    m_nameLabelText.clear();
    m_nameLabelHeight = 0;
    // Emitted again because setState() returns early when already Editing, while the label text
    // and height did change.
    emit stateChanged();
}

void PNPAddListView::willAddListWithName(const QString &name)
{
    m_nameLabelText = name;
    setState(State::Adding);
    resizeNameLabel();
    // Resigning after the state becomes Adding keeps setTextViewHasKeyboard() from telling the
    // delegate to cancel.
    resignFirstResponder();
}

void PNPAddListView::cancel()
{
    if (m_state == State::Adding)
        return;
    if (m_textViewHasKeyboard)
        resignFirstResponder();
    else if (m_delegate)
        m_delegate->cancelAddListView(this);
}

void PNPAddListView::didTapAddButton()
{
    if (m_delegate)
        m_delegate->shouldAddListView(this);
}

void PNPAddListView::resizeNameLabel()
{
    // A width narrower than both insets is measured at 0 rather than a negative width; the height
    // is capped at maximumNameHeight and rounded up.
    const qreal textWidth = qMax<qreal>(0, m_width - 2 * nameInset());
    m_nameLabelHeight
        = std::ceil(PNPTextMeasurer::current()
                        .sizeOfText(m_nameLabelText, PNPListView::nameFont(),
                            QSizeF(textWidth, maximumNameHeight), PNPTextMeasurer::Wrapping::WordWrap)
                        .height());
    emit stateChanged();
}

qreal PNPAddListView::sizeThatFits(qreal) const
{
    // Example: a label 66 high gives 66 + 44 = 110; a shorter or empty one still gives 44 + 44 =
    // 88, whatever the state.
    return qMax(minimumNameAreaHeight, m_nameLabelHeight) + controlsFullHeight;
}

void PNPAddListView::setText(const QString &text)
{
    // The single-line rule, offered the whole text as one edit of an empty field.
    const PNPTextChange change = PNPUtils::shouldChangeTextInRange(QString(), 0, 0, text);
    if (change.text != m_text) {
        m_text = change.text;
        emit textChanged();
    }
    // When the rule rejects the edit, the text it returned is kept and the delegate is asked to
    // add the list.
    if (!change.accepted && m_delegate)
        m_delegate->shouldAddListView(this);
}

qreal PNPAddListView::nameAreaHeight() const
{
    return m_state == State::Adding ? qMax(minimumNameAreaHeight, m_nameLabelHeight) : minimumNameAreaHeight;
}

qreal PNPAddListView::nameInset() const
{
    return PNPListView::nameInsetWidth;
}

void PNPAddListView::setTextViewHasKeyboard(bool hasKeyboard)
{
    if (hasKeyboard == m_textViewHasKeyboard)
        return;
    m_textViewHasKeyboard = hasKeyboard;
    emit keyboardChanged();
    // Losing the keyboard while Adding does not cancel; willAddListWithName relies on this.
    if (!hasKeyboard && m_state != State::Adding && m_delegate)
        m_delegate->cancelAddListView(this);
}

void PNPAddListView::showWithHeight(qreal height, int animationMs)
{
    // Stopping a pending hide keeps a form shown again mid-fade from being hidden when the old
    // timer fires.
    m_hideTimer.stop();
    m_shown = true;
    m_opacity = 1;
    setHeight(height, animationMs);
}

void PNPAddListView::setHeight(qreal height, int animationMs)
{
    m_height = height;
    m_animationMs = animationMs;
    emit frameChanged();
}

void PNPAddListView::hideAnimated(bool animated)
{
    if (!animated) {
        // Without animation the height resets at once, and finishHiding() sends a single frame
        // change with animationMs 0.
        m_height = restingHeight;
        finishHiding();
        return;
    }
    m_opacity = 0;
    setHeight(restingHeight, PNPUtils::standardAnimationDurationMs);
    m_hideTimer.start(PNPUtils::standardAnimationDurationMs);
}

void PNPAddListView::finishHiding()
{
    m_shown = false;
    m_opacity = 1;
    // Reset so that the next frame change snaps instead of reusing the fade's duration.
    m_animationMs = 0;
    emit frameChanged();
}

void PNPAddListView::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

QString PNPAddListView::addButtonTitle()
{
    return QStringLiteral("Add");
}

QString PNPAddListView::cancelButtonTitle()
{
    return QStringLiteral("Cancel");
}

QString PNPAddListView::placeholderText()
{
    return QStringLiteral("Add a list…");
}
