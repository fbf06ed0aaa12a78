#pragma once

#include "PNPListModel.h"

#include <QtQml/qqmlregistration.h>

class PNPMemberImageView;

// The rows of the member picker: each board member's picture, full name and "@username", the tick when the
// card has the member, and whether the row takes touches.
class PNPCardMemberRowsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum Role { PictureRole = Qt::UserRole + 1, FullNameRole, UsernameRole, CheckedRole, EnabledRole };

    struct Row {
        QString memberId;
        PNPMemberImageView *picture = nullptr;
        QString fullName;
        QString username;
        bool checked = false;
        bool enabled = false;
        bool operator==(const Row &) const = default;
    };

    using PNPListModel::PNPListModel;

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
