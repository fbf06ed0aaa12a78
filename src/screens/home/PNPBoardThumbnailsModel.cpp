/*
 * A list model of one section's board thumbnails. It stores each board's column fractions and
 * works out the column frames and opacities from them each time a view reads those roles.
 */
#include "PNPBoardThumbnailsModel.h"

void PNPBoardThumbnailsModel::setThumbnails(const QList<Thumbnail> &thumbnails)
{
    // The board is the key, which is what lets a thumbnail keep its row when its section is
    // rebuilt.
    updateRows(m_thumbnails, thumbnails, [](const Thumbnail &thumbnail) { return thumbnail.board; });
}

int PNPBoardThumbnailsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_thumbnails.size());
}

QVariant PNPBoardThumbnailsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Thumbnail &thumbnail = m_thumbnails.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return thumbnail.name;
    case VisibilityRole:
        return thumbnail.visibility;
    case VisibilityTextRole:
        return PNPBoardPresentation::visibilityMarkText(thumbnail.visibility);
    // The frames are computed from scratch on each read. They come from the same layout function
    // as the opacities, so index j of both lists describes the same column.
    case ColumnFramesRole: {
        QList<QRectF> frames;
        for (const auto &column :
            PNPBoardPresentation::thumbnailColumnLayout(thumbnail.columns, thumbnail.placeholder))
            frames.append(column.frame);
        return QVariant::fromValue(frames);
    }
    // One opacity for each column, in the same order as the frames.
    case ColumnOpacitiesRole: {
        QList<qreal> opacities;
        for (const auto &column :
            PNPBoardPresentation::thumbnailColumnLayout(thumbnail.columns, thumbnail.placeholder))
            opacities.append(column.opacity);
        return QVariant::fromValue(opacities);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPBoardThumbnailsModel::roleNames() const
{
    return { { NameRole, "name" }, { VisibilityRole, "visibility" }, { VisibilityTextRole, "visibilityText" },
        { ColumnFramesRole, "columnFrames" }, { ColumnOpacitiesRole, "columnOpacities" } };
}
