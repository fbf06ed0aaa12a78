#pragma once

#include "PNPWeakDelegate.h"

#include <QMarginsF>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PNPColumnTableView;
class PNPListCardTableViewCell;

class PNPColumnTableViewDataSource {
public:
    virtual ~PNPColumnTableViewDataSource() = default;
    virtual int numberOfRowsInTwoColumnTableView(PNPColumnTableView *tableView) = 0;
    virtual PNPListCardTableViewCell *twoColumnTableViewCellForRowAtIndex(
        PNPColumnTableView *tableView, int index)
        = 0;
    virtual qreal twoColumnTableViewHeightForRowAtIndex(PNPColumnTableView *tableView, int index) = 0;
};

class PNPColumnTableViewDelegate {
public:
    virtual ~PNPColumnTableViewDelegate() = default;
    virtual void twoColumnTableViewDidSelectRowAtIndex(PNPColumnTableView *tableView, int index) = 0;
};

// One list of rows (card tiles) shown in several columns side by side that scroll together: row k goes to
// column k mod C, position k div C. The view (one scrolling area holding the columns) binds to the columns'
// items and frames computed here, and reports its width and the rows tapped.
class PNPColumnTableView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(int columnCount READ columnCount NOTIFY layoutChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal topInset READ topInset NOTIFY layoutChanged)
    Q_PROPERTY(qreal keyboardInset READ keyboardInset NOTIFY layoutChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList columns READ columns NOTIFY layoutChanged)
public:
    explicit PNPColumnTableView(QObject *parent = nullptr);

    template <class DataSource> void setDataSource(DataSource *dataSource) { m_dataSource.set(dataSource); }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    int columnCount() const { return m_columnCount; }
    void setColumnCount(int count);
    QMarginsF padding() const { return m_padding; }
    void setPadding(const QMarginsF &padding);
    qreal keyboardInset() const { return m_keyboardInset; }
    void setKeyboardInset(qreal inset);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    // Every column as wide, within the padding: floor((width - left - right) / C).
    qreal columnWidth() const;

    // ---- Rows and columns ----
    int numberOfRows() const { return m_heights.size(); }
    // n div C rows, and one more in the first n mod C columns.
    int numberOfRowsInColumn(int column) const;
    // The row of the list shown at `row` of `column`, and the other way round.
    int indexForRowInColumn(int column, int row) const { return column + row * m_columnCount; }
    int columnForIndex(int index) const { return index % m_columnCount; }
    int rowInColumnForIndex(int index) const { return index / m_columnCount; }
    qreal contentHeightOfColumn(int column) const;
    // The tallest column's; the outer area scrolls it between padding.top and padding.bottom + keyboard.
    qreal contentHeight() const;
    qreal topInset() const { return m_padding.top(); }
    qreal bottomInset() const { return m_padding.bottom() + m_keyboardInset; }
    // For the view: per column, its x and its rows (index, y, height, cell).
    QVariantList columns() const;
    PNPListCardTableViewCell *cellForRowAtIndex(int index) const;

    // Asks the data source again for the rows and their heights.
    void reloadData();
    void scrollToTop();
    Q_INVOKABLE void didSelectRowAtIndex(int index);
    void deselectSelectedRowAnimated(bool animated);
    int selectedIndex() const { return m_selectedIndex; }

signals:
    void layoutChanged();
    void scrollToTopRequested();

private:
    void setCellSelected(int index, bool selected, bool animated) const;

    PNPWeakDelegate<PNPColumnTableViewDataSource> m_dataSource;
    PNPWeakDelegate<PNPColumnTableViewDelegate> m_delegate;
    int m_columnCount = 1;
    QMarginsF m_padding;
    qreal m_keyboardInset = 0;
    qreal m_width = 0;
    QList<qreal> m_heights;
    int m_selectedIndex = -1;
};
