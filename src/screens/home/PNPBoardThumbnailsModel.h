#pragma once

#include "PNPBoardPresentation.h"
#include "PNPListModel.h"

#include <QtQml/qqmlregistration.h>

class PNPBoard;

// The board thumbnails of one tablet section, in order: a thumbnail that already shows a board keeps its
// row when the section is built again.
class PNPBoardThumbnailsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    struct Thumbnail {
        PNPBoard *board = nullptr; // belongs to the store
        QString name;
        PNPBoardPresentation::VisibilityMark visibility = PNPBoardPresentation::NoMark;
        QList<double> columns; // height fractions of the list columns
        bool placeholder = false; // columns stand in for a board never opened here
        bool operator==(const Thumbnail &) const = default;
    };

    enum Role {
        NameRole = Qt::UserRole + 1,
        VisibilityRole,
        VisibilityTextRole,
        ColumnFramesRole,
        ColumnOpacitiesRole
    };

    using PNPListModel::PNPListModel;

    const QList<Thumbnail> &thumbnails() const { return m_thumbnails; }
    void setThumbnails(const QList<Thumbnail> &thumbnails);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Thumbnail> m_thumbnails;
};
