/*
 * Shows the list of presentations as rows with a single role. setPresentations lets the shared
 * updateRows compare the old list with the new one, so the rows of presentations that stay keep
 * their views.
 */
#include "PNPPresentationListModel.h"

#include "PNPPresentation.h"

void PNPPresentationListModel::setPresentations(const QList<PNPPresentation *> &presentations)
{
    // A row's identity is the presentation pointer itself.
    updateRows(m_presentations, presentations, [](PNPPresentation *presentation) { return presentation; });
}

int PNPPresentationListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_presentations.size());
}

QVariant PNPPresentationListModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes, child indexes and any other role give an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != PresentationRole)
        return {};
    return QVariant::fromValue(m_presentations.at(index.row()));
}

QHash<int, QByteArray> PNPPresentationListModel::roleNames() const
{
    return { { PresentationRole, "presentation" } };
}
