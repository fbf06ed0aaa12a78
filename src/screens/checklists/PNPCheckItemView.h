#pragma once

#include "PNPStoreReference.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PNPChecklistItem;

// The row of one check item: the box (checked when the item is), the name and the menu button. Read-only,
// the box and the name are disabled and the menu is hidden. Checked names show in italic, lighter grey.
// While the name is edited it has a white, outlined look; while dragged the row is translucent and
// framed.
class PNPCheckItemView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(QString name READ name NOTIFY contentChanged)
    Q_PROPERTY(bool checked READ isChecked NOTIFY contentChanged)
    Q_PROPERTY(bool nameItalic READ isNameItalic NOTIFY contentChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY contentChanged)
    Q_PROPERTY(QString checkboxImage READ checkboxImage NOTIFY contentChanged)
    Q_PROPERTY(QString checkboxGlyph READ checkboxGlyph NOTIFY contentChanged)
    Q_PROPERTY(bool editingName READ isEditingName NOTIFY contentChanged)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)
public:
    static constexpr qreal minimumHeight = 44;
    static constexpr qreal checkboxWidth = 44;
    static constexpr qreal menuButtonWidth = 44;
    static constexpr qreal nameVerticalInset = 12;
    static constexpr qreal nameFontSize = 15;

    PNPCheckItemView(PNPChecklistItem *item, QObject *parent = nullptr);

    PNPChecklistItem *checkItem() const { return m_item; }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    // Moves the row vertically (a drag); layout leaves a dragged row where the finger holds it.
    void moveBy(qreal dy) { setFrame(m_frame.translated(0, dy)); }
    // The row's height for a row of that width: the name's height as its field lays it out (in italic when it
    // shows so), plus insets, at least 44. Kept until the name, its look or the width changes.
    qreal heightForRowWidth(qreal rowWidth) const;
    // The width the name has in a row of that width.
    static qreal nameWidth(qreal rowWidth) { return rowWidth - checkboxWidth - menuButtonWidth; }

    void reloadWithReadOnly(bool readOnly);
    // The name as typed (an edit not finished yet), or the item's own name again.
    void showName(const QString &name);
    void setEditingName(bool editing);
    void setDragging(bool dragging);

    QString name() const { return m_name; }
    bool isChecked() const { return m_checked; }
    // A checked item's name shows in italic, except while it is edited.
    bool isNameItalic() const { return m_checked && !m_editingName; }
    bool isReadOnly() const { return m_readOnly; }
    // "checkboxChecked.png", "checkboxCheckedDisabled.png", "checkboxUnchecked.png" or
    // "checkboxUncheckedDisabled.png".
    QString checkboxImage() const;
    QString checkboxGlyph() const;
    bool isEditingName() const { return m_editingName; }
    bool isDragging() const { return m_dragging; }

signals:
    void frameChanged();
    void contentChanged();
    void draggingChanged();

private:
    PNPStoreReference<PNPChecklistItem> m_item;
    QRectF m_frame;
    QString m_name;
    bool m_checked = false;
    bool m_readOnly = true;
    bool m_editingName = false;
    bool m_dragging = false;
    struct Measured {
        QString name;
        bool italic = false;
        qreal rowWidth = -1;
        qreal height = 0;
    };
    mutable Measured m_measured;
};
