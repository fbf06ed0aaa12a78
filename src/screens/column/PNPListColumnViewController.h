#pragma once

#include "PNPBoardColumns.h"
#include "PNPViewController.h"

#include <QRectF>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QtQml/qqmlregistration.h>

class PNPList;

// One list column on a screen of its own, with the board's side of it: where a column shows before the
// board screen lays out all of a board's columns (the tour, looking at a list). Its column has the
// layout's width and name cap (tablet 268 and 110, phone 256 and 50). Above it, the labels its cards
// carry, each once and in colour order, as full-size chips flowing in a strip of the column's width.
class PNPListColumnViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    QML_ELEMENT
    QML_UNCREATABLE("Made for a list")
    Q_PROPERTY(PNPListView *listView READ listView CONSTANT)
    Q_PROPERTY(PNPBoardColumns *columns READ columns CONSTANT)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(qreal visibleHeight READ visibleHeight WRITE setVisibleHeight NOTIFY listViewHeightChanged)
    Q_PROPERTY(qreal listViewHeight READ listViewHeight NOTIFY listViewHeightChanged)
    Q_PROPERTY(QVariantList labelViews READ labelViews CONSTANT)
    Q_PROPERTY(QRectF labelsFrame READ labelsFrame CONSTANT)
    Q_PROPERTY(qreal listViewTop READ listViewTop CONSTANT)
public:
    PNPListColumnViewController(PNPList *list, bool readOnly, QObject *parent = nullptr);

    PNPBoardColumns *columns() const { return m_columns; }
    PNPListView *listView() const;
    // The space left of the column and above it.
    qreal padding() const { return 22; }
    // The height the view has for the column.
    qreal visibleHeight() const { return m_visibleHeight; }
    void setVisibleHeight(qreal height);
    // The column's height: its name, rows and bottom area, at most the visible height below the labels.
    qreal listViewHeight() const;
    // The full-size label chips, placed in the strip.
    QVariantList labelViews() const { return m_labelViews; }
    QRectF labelsFrame() const { return m_labelsFrame; }
    // The column's top: below the label strip and a padding when there are labels.
    qreal listViewTop() const;

signals:
    void listViewHeightChanged();

private:
    PNPBoardColumns *m_columns;
    qreal m_visibleHeight = 0;
    QVariantList m_labelViews;
    QRectF m_labelsFrame;
};
