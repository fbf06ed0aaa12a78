/*
 * A list model of member search rows, exposed to QML through role names. Each member's picture
 * view is made on first request and then kept for reuse.
 */
#include "PNPMemberSearchResultsModel.h"

#include "PNPMember.h"
#include "PNPMemberImageView.h"

PNPMemberSearchResultsModel::PNPMemberSearchResultsModel(const QString &addButtonTitle, QObject *parent)
    : PNPListModel(parent)
    , m_addButtonTitle(addButtonTitle)
{
}

void PNPMemberSearchResultsModel::setRows(const QList<Row> &rows)
{
    // updateRows compares the old and new lists using each row's member pointer as its key.
    updateRows(m_rows, rows, [](const Row &row) { return row.member.get(); });
}

PNPMember *PNPMemberSearchResultsModel::memberAt(int row) const
{
    // Out-of-range rows, such as -1 or size(), give nullptr.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).member.get() : nullptr;
}

int PNPMemberSearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

PNPMemberImageView *PNPMemberSearchResultsModel::pictureFor(PNPMember *member)
{
    // Taking a reference into the hash inserts a null entry on the first lookup, and the new view
    // fills it. Later lookups for that member return the same view.
    PNPMemberImageView *&picture = m_pictures[member];
    if (!picture) {
        picture = new PNPMemberImageView(this);
        picture->setMember(member);
    }
    return picture;
}

QVariant PNPMemberSearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case FullNameRole:
        return row.fullName;
    case UsernameRole:
        // An empty username stays empty rather than becoming "@".
        return row.username.isEmpty() ? QString() : QStringLiteral("@") + row.username;
    case StateRole:
        return int(row.state);
    case PictureRole:
        // data() is const, so the cast is what lets it create and cache the view on first request.
        return row.member
            ? QVariant::fromValue(const_cast<PNPMemberSearchResultsModel *>(this)->pictureFor(row.member))
            : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPMemberSearchResultsModel::roleNames() const
{
    return { { FullNameRole, "fullName" }, { UsernameRole, "username" }, { StateRole, "addState" },
        { PictureRole, "picture" } };
}
