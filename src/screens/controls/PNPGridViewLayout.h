#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The layout rules of the grid of equal cells (the view is PNPGridView.qml): as many columns as fit the
// width (at least one), rows filled left to right, the block of columns centred unless centring is off,
// and the height that fits the cells.
class PNPGridViewLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal cellWidth MEMBER m_cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellHeight MEMBER m_cellHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal horizontalSpacing MEMBER m_horizontalSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal verticalSpacing MEMBER m_verticalSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal paddingTop MEMBER m_paddingTop NOTIFY layoutChanged)
    Q_PROPERTY(qreal paddingLeft MEMBER m_paddingLeft NOTIFY layoutChanged)
    Q_PROPERTY(qreal paddingBottom MEMBER m_paddingBottom NOTIFY layoutChanged)
    Q_PROPERTY(qreal paddingRight MEMBER m_paddingRight NOTIFY layoutChanged)
    Q_PROPERTY(bool shouldCenterContent MEMBER m_shouldCenterContent NOTIFY layoutChanged)
public:
    explicit PNPGridViewLayout(QObject *parent = nullptr);

    void setCellSize(qreal width, qreal height);
    void setSpacing(qreal horizontal, qreal vertical);
    void setPadding(qreal top, qreal left, qreal bottom, qreal right);
    void setShouldCenterContent(bool center);

    // floor((width − left − right + horizontal spacing) / (cell width + horizontal spacing)), at least 1.
    Q_INVOKABLE int columnsForWidth(qreal width) const;
    Q_INVOKABLE int rowsForCount(int cellCount, qreal width) const;
    // How far the block of columns moves right: half the unused width (floored), or 0 without centring.
    Q_INVOKABLE qreal shiftForWidth(qreal width) const;
    Q_INVOKABLE QRectF frameForCell(int index, qreal width) const;
    // top + rows × cell height + (rows − 1) × vertical spacing + bottom; 0 without cells.
    Q_INVOKABLE qreal heightThatFits(int cellCount, qreal width) const;

signals:
    void layoutChanged();

private:
    qreal m_cellWidth = 100;
    qreal m_cellHeight = 100;
    qreal m_horizontalSpacing = 0;
    qreal m_verticalSpacing = 0;
    qreal m_paddingTop = 0;
    qreal m_paddingLeft = 0;
    qreal m_paddingBottom = 0;
    qreal m_paddingRight = 0;
    bool m_shouldCenterContent = true;
};
