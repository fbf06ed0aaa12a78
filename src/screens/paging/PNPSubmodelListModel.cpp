/*
 * Presents the screen's actions as a flat Qt list model. Every change goes through reset, insert
 * or dataChanged notifications so views update in place, and data() maps each role to a field of
 * the row's action.
 */
#include "PNPSubmodelListModel.h"

#include "PNPAction.h"
#include "PNPAttributedString.h"

PNPSubmodelListModel::PNPSubmodelListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void PNPSubmodelListModel::resetActions(const QList<PNPAction *> &actions)
{
    beginResetModel();
    m_actions = actions;
    endResetModel();
}

void PNPSubmodelListModel::insertActions(int row, const QList<PNPAction *> &actions)
{
    // An empty list would give an insert range whose last row is before its first, so it returns
    // early.
    if (actions.isEmpty())
        return;
    // For example row 10 with 3 actions announces rows 10 to 12.
    beginInsertRows({}, row, row + int(actions.size()) - 1);
    // Inserted one by one at rising positions, so the page keeps its order.
    for (qsizetype i = 0; i < actions.size(); ++i)
        m_actions.insert(row + i, actions.at(i));
    endInsertRows();
}

void PNPSubmodelListModel::reloadRow(int row)
{
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

int PNPSubmodelListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_actions.size());
}

QVariant PNPSubmodelListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or one from another model gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    PNPAction *action = m_actions.at(index.row());
    switch (role) {
    // The display role gives the same plain sentence.
    case Qt::DisplayRole:
    case SentenceRole:
        return action->actionText();
    case StyledSentenceRole:
        return action->attributedActionText().toHtml();
    case DateRole:
        return action->date();
    case UnreadRole:
        return action->unread();
    case IdentifierRole:
        return action->identifier();
    case CommentRole:
        // An action without a comment gives an empty string.
        return action->hasComment() ? action->commentText() : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPSubmodelListModel::roleNames() const
{
    // These names are what QML delegates use; the display role has no name here.
    return { { SentenceRole, "sentence" }, { StyledSentenceRole, "styledSentence" }, { DateRole, "date" },
        { UnreadRole, "unread" }, { IdentifierRole, "identifier" }, { CommentRole, "comment" } };
}
