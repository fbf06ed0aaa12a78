/*
 * Keeps what QML shows for one check item row. contentChanged covers the name, checked, read-only
 * and editing states; frame and dragging have their own signals. reloadWithReadOnly copies the
 * item's state, while heightForRowWidth measures the name with the current text measurer and
 * caches the result.
 */
#include "PNPCheckItemView.h"

#include "PNPChecklistItem.h"
#include "PNPIcons.h"
#include "PNPTextMeasurer.h"

#include <QtMath>

PNPCheckItemView::PNPCheckItemView(PNPChecklistItem *item, QObject *parent)
    : QObject(parent)
    , m_item(item)
{
}

void PNPCheckItemView::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit frameChanged();
}

qreal PNPCheckItemView::heightForRowWidth(qreal rowWidth) const
{
    const bool italic = isNameItalic();
    // The cache is used only when width, italic and name all match. rowWidth starts at -1, so the
    // first call always measures.
    if (m_measured.rowWidth == rowWidth && m_measured.italic == italic && m_measured.name == m_name)
        return m_measured.height;
    QFont font = PNPFonts::systemFont(nameFontSize);
    font.setItalic(italic);
    const QSizeF text = PNPTextMeasurer::current().sizeOfText(m_name, font,
        QSizeF(qMax<qreal>(1, nameWidth(rowWidth)), 1e9), PNPTextMeasurer::Wrapping::EditableWordWrap);
    // For example, a text height of 19.3 rounds up to 20, and adding the 12 + 12 insets gives 44.
    // Any shorter name still gets the 44 minimum.
    m_measured
        = { m_name, italic, rowWidth, qMax(minimumHeight, std::ceil(text.height()) + 2 * nameVerticalInset) };
    return m_measured.height;
}

void PNPCheckItemView::reloadWithReadOnly(bool readOnly)
{
    PNPChecklistItem *item = m_item;
    if (!item)
        return;
    m_readOnly = readOnly;
    m_checked = item->isChecked();
    // A name under edit is left alone, so a reload does not overwrite what is being typed.
    if (!m_editingName)
        m_name = item->name();
    emit contentChanged();
}

void PNPCheckItemView::showName(const QString &name)
{
    m_name = name;
    emit contentChanged();
}

void PNPCheckItemView::setEditingName(bool editing)
{
    if (editing == m_editingName)
        return;
    m_editingName = editing;
    emit contentChanged();
}

void PNPCheckItemView::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    emit draggingChanged();
}

QString PNPCheckItemView::checkboxImage() const
{
    return QStringLiteral("checkbox%1%2.png")
        .arg(m_checked ? QStringLiteral("Checked") : QStringLiteral("Unchecked"),
            m_readOnly ? QStringLiteral("Disabled") : QString());
}

QString PNPCheckItemView::checkboxGlyph() const
{
    return PNPIcons::glyph(checkboxImage());
}
