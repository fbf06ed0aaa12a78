#pragma once

#include "PNPListModel.h"

#include <QtQml/qqmlregistration.h>

class PNPAddCheckItemView;
class PNPCheckItemView;
class PNPChecklistHeaderView;

// The row views of the checklists screen, for its view: each checklist's header, its items and its
// add-item row. The views place themselves by their own frames, so the order here only decides drawing
// order.
class PNPChecklistRowsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum class Kind { Header, Item, AddItem };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, HeaderRole, ItemRole, AddItemRole };

    struct Row {
        Kind kind = Kind::Header;
        QObject *view = nullptr;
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
