#pragma once

#include "PNPListModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The rows of a plain chooser: a title, an optional subtitle and picture, and a check mark on the current
// choice.
class PNPChoiceListModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
public:
    struct Row {
        QString title;
        QString subtitle;
        QString imageName;
        bool checked = false;
        int place = 0; // the row's index, set by setRows
        bool operator==(const Row &) const = default;
    };
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, ImageGlyphRole, CheckedRole };

    using PNPListModel::PNPListModel;

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
