#pragma once

#include "PNPListModel.h"
#include "PNPStoreReference.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class PNPMember;
class PNPMemberImageView;

// The people found to add to a board: picture, full name, "@" + user name, and whether each is already on
// the board, being added, or can be added.
class PNPMemberSearchResultsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(QString addButtonTitle READ addButtonTitle CONSTANT)
public:
    // A cell's state (PNPMemberBoardSearchResultCell).
    enum State { Adding = 0, Joined = 1, CanAdd = 2 };
    Q_ENUM(State)
    struct Row {
        PNPStoreReference<PNPMember> member;
        QString fullName;
        QString username;
        State state = CanAdd;
        bool operator==(const Row &other) const
        {
            return member.get() == other.member.get() && fullName == other.fullName
                && username == other.username && state == other.state;
        }
    };
    enum Role { FullNameRole = Qt::UserRole + 1, UsernameRole, StateRole, PictureRole };

    PNPMemberSearchResultsModel(const QString &addButtonTitle, QObject *parent = nullptr);

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }
    PNPMember *memberAt(int row) const;
    QString addButtonTitle() const { return m_addButtonTitle; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    PNPMemberImageView *pictureFor(PNPMember *member);

    QList<Row> m_rows;
    QString m_addButtonTitle;
    QHash<const PNPMember *, PNPMemberImageView *> m_pictures; // children of this
};
