#pragma once

#include "PNPStoreReference.h"

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class PNPChecklist;

// The row under a checklist's items where new items are typed; its field is hidden when read-only.
class PNPAddCheckItemView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
public:
    static constexpr qreal height = 44;

    PNPAddCheckItemView(PNPChecklist *checklist, QObject *parent = nullptr);

    PNPChecklist *checklist() const { return m_checklist; }
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    bool isReadOnly() const { return m_readOnly; }
    void reloadWithReadOnly(bool readOnly);
    static QString placeholder() { return QStringLiteral("Add an item..."); }

signals:
    void frameChanged();
    void readOnlyChanged();
    // The field is emptied for the next item.
    void clearRequested();

private:
    PNPStoreReference<PNPChecklist> m_checklist;
    QRectF m_frame;
    bool m_readOnly = true;
};
