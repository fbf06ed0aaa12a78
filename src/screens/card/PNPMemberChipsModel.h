#pragma once

#include "PNPListModel.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPMember;
class PNPMemberImageView;

// Members shown as chips (picture and full name), in the order given; a row keeps its picture while it
// stays, so that a shorter list only removes rows.
class PNPMemberChipsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum Role { FullNameRole = Qt::UserRole + 1, UsernameRole, PictureRole };

    explicit PNPMemberChipsModel(QObject *parent = nullptr);

    QList<PNPMember *> members() const;
    // Changes row by row to `members`.
    void setMembers(const QList<PNPMember *> &members);
    // Removes every row, then shows `members` as new rows.
    void replaceMembers(const QList<PNPMember *> &members);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Chip {
        PNPMember *member = nullptr; // belongs to the store
        QPointer<PNPMemberImageView> picture;
        bool operator==(const Chip &other) const { return member == other.member; }
    };
    Chip chipFor(PNPMember *member);
    void dropPicturesNotIn(const QList<Chip> &kept, const QList<Chip> &previous);

    QList<Chip> m_chips;
};
