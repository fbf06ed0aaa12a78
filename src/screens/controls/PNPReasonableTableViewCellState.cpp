/*
 * Holds a cell's highlighted and selected flags. Each setter stores its flag and calls report(),
 * which first runs the overridable didChangeHighlightedOrSelected() (emitting the combined state)
 * and then tells the delegate.
 */
#include "PNPReasonableTableViewCellState.h"

PNPReasonableTableViewCellState::PNPReasonableTableViewCellState(QObject *parent)
    : QObject(parent)
{
}

void PNPReasonableTableViewCellState::setHighlighted(bool highlighted, bool)
{
    // The state is reported even when the value did not change.
    m_highlighted = highlighted;
    report();
}

void PNPReasonableTableViewCellState::setSelected(bool selected, bool)
{
    m_selected = selected;
    report();
}

void PNPReasonableTableViewCellState::didChangeHighlightedOrSelected()
{
    emit highlightedOrSelectedChanged(isHighlightedOrSelected());
}

void PNPReasonableTableViewCellState::report()
{
    didChangeHighlightedOrSelected();
    // m_delegateObject is a QPointer and becomes null once the delegate object is destroyed, so
    // the raw m_delegate is then skipped.
    if (m_delegateObject && m_delegate)
        m_delegate->tableViewCellDidChangeHighlightedOrSelected(this, isHighlightedOrSelected());
}
