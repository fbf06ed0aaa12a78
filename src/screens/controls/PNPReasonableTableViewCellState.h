#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PNPReasonableTableViewCellState;

// Told whenever a cell's highlight or selection was set.
class PNPReasonableTableViewCellDelegate {
public:
    virtual ~PNPReasonableTableViewCellDelegate() = default;
    virtual void tableViewCellDidChangeHighlightedOrSelected(
        PNPReasonableTableViewCellState *cell, bool highlightedOrSelected)
        = 0;
};

// The state of a table cell that reports its highlight and selection (the view is
// PNPReasonableTableViewCell.qml). After every setting of either, with or without animation, the cell
// runs its own didChangeHighlightedOrSelected() and then tells its delegate.
class PNPReasonableTableViewCellState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool highlighted READ isHighlighted WRITE setHighlighted NOTIFY highlightedOrSelectedChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY highlightedOrSelectedChanged)
    Q_PROPERTY(bool highlightedOrSelected READ isHighlightedOrSelected NOTIFY highlightedOrSelectedChanged)
public:
    explicit PNPReasonableTableViewCellState(QObject *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    bool isSelected() const { return m_selected; }
    bool isHighlightedOrSelected() const { return m_highlighted || m_selected; }
    void setHighlighted(bool highlighted, bool animated = false);
    void setSelected(bool selected, bool animated = false);

    template <class Delegate> void setDelegate(Delegate *delegate)
    {
        m_delegateObject = delegate;
        m_delegate = delegate;
    }

signals:
    // The view's hook, emitted by didChangeHighlightedOrSelected().
    void highlightedOrSelectedChanged(bool highlightedOrSelected);

protected:
    virtual void didChangeHighlightedOrSelected();

private:
    void report();

    bool m_highlighted = false;
    bool m_selected = false;
    QPointer<QObject> m_delegateObject;
    PNPReasonableTableViewCellDelegate *m_delegate = nullptr;
};
