/*
 * Keeps one chip per member, in the order given, each with a picture view parented to this model.
 * setMembers diffs the current chips against the new list, so a member that stays keeps its row
 * and picture. replaceMembers removes every row first, so every chip comes back new. Pictures of
 * chips that leave are deleted later, after the rows have changed.
 */
#include "PNPMemberChipsModel.h"

#include "PNPMember.h"
#include "PNPMemberImageView.h"

PNPMemberChipsModel::PNPMemberChipsModel(QObject *parent)
    : PNPListModel(parent)
{
}

QList<PNPMember *> PNPMemberChipsModel::members() const
{
    QList<PNPMember *> members;
    for (const Chip &chip : m_chips)
        members.append(chip.member);
    return members;
}

PNPMemberChipsModel::Chip PNPMemberChipsModel::chipFor(PNPMember *member)
{
    // Reusing a shown chip keeps its picture object; only a member not already shown gets a new
    // picture, owned by this model.
    for (const Chip &chip : std::as_const(m_chips))
        if (chip.member == member)
            return chip;
    auto *picture = new PNPMemberImageView(this);
    picture->setMember(member);
    return { member, picture };
}

void PNPMemberChipsModel::dropPicturesNotIn(const QList<Chip> &kept, const QList<Chip> &previous)
{
    for (const Chip &chip : previous)
        if (!kept.contains(chip) && chip.picture)
            chip.picture->deleteLater();
}

void PNPMemberChipsModel::setMembers(const QList<PNPMember *> &members)
{
    QList<Chip> next;
    for (PNPMember *member : members)
        next.append(chipFor(member));
    // The old list is copied before updateRows changes m_chips, so the pictures of removed rows
    // can still be found and dropped.
    const QList<Chip> previous = m_chips;
    updateRows(m_chips, next, [](const Chip &chip) { return chip.member; });
    dropPicturesNotIn(m_chips, previous);
}

void PNPMemberChipsModel::replaceMembers(const QList<PNPMember *> &members)
{
    if (!m_chips.isEmpty()) {
        beginRemoveRows({}, 0, int(m_chips.size()) - 1);
        const QList<Chip> previous = std::exchange(m_chips, {});
        endRemoveRows();
        dropPicturesNotIn({}, previous);
    }
    QList<Chip> next;
    for (PNPMember *member : members)
        next.append(chipFor(member));
    updateRows(m_chips, next, [](const Chip &chip) { return chip.member; });
}

int PNPMemberChipsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_chips.size());
}

QVariant PNPMemberChipsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Chip &chip = m_chips.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case FullNameRole:
        return chip.member->fullName();
    case UsernameRole:
        return chip.member->username();
    case PictureRole:
        return QVariant::fromValue(chip.picture.data());
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPMemberChipsModel::roleNames() const
{
    return { { FullNameRole, "fullName" }, { UsernameRole, "username" }, { PictureRole, "picture" } };
}
