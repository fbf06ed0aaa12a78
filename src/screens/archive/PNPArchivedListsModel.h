#pragma once

#include "PNPListModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class PNPList;

// The rows of the archived lists: each list's name, and whether the member may send it back.
class PNPArchivedListsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the archived lists")
public:
    enum Role { NameRole = Qt::UserRole + 1, ReadonlyRole };

    struct Row {
        PNPList *list = nullptr; // belongs to the store
        QString name;
        bool readonly = false;
        bool operator==(const Row &other) const = default;
    };

    using PNPListModel::PNPListModel;

    const QList<Row> &rows() const { return m_rows; }
    void setRows(const QList<Row> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
