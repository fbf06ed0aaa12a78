#pragma once

#include "PNPBoardColumns.h"
#include "PNPViewController.h"

#include <QtQmlIntegration/qqmlintegration.h>

#include <QtQml/qqmlregistration.h>

class PNPList;

// One list column on a screen of its own, with the board's side of it: where a column shows before the
// board screen lays out all of a board's columns (the tour, looking at a list). Its column has the
// layout's width and name cap (tablet 268 and 110, phone 256 and 50).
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
public:
    PNPListColumnViewController(PNPList *list, bool readOnly, QObject *parent = nullptr);

    PNPBoardColumns *columns() const { return m_columns; }
    PNPListView *listView() const;
    // The space left of the column and above it.
    qreal padding() const { return 22; }
    // The height the view has for the column.
    qreal visibleHeight() const { return m_visibleHeight; }
    void setVisibleHeight(qreal height);
    // The column's height: its name, rows and bottom area, at most the visible height.
    qreal listViewHeight() const;

signals:
    void listViewHeightChanged();

private:
    PNPBoardColumns *m_columns;
    qreal m_visibleHeight = 0;
};
