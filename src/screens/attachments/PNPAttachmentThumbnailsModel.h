/*
 * Declares the list model behind the attachments grid. It keeps a copy of the thumbnail values,
 * which setThumbnails replaces, and maps each field to a named role.
 */
#pragma once

#include "PNPAttachmentThumbnailView.h"
#include "PNPListModel.h"

#include <QtQml/qqmlregistration.h>

// The thumbnails of the attachments grid, in order, each with its frame in the grid.
class PNPAttachmentThumbnailsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    // Roles start just above Qt::UserRole and run consecutively, so inserting one shifts the
    // values after it, and roleNames must be kept in step.
    enum Role {
        IdentifierRole = Qt::UserRole + 1,
        FilenameRole,
        DetailOneRole,
        DetailTwoRole,
        PictureShownRole,
        ServiceIconShownRole,
        ExtensionShownRole,
        PreviewUrlRole,
        PreviewGlyphRole,
        ExtensionTextRole,
        CoverShownRole,
        MenuShownRole,
        BlankRole,
        FrameRole,
        PaddingRole
    };

    using PNPListModel::PNPListModel;

    // Replaces the whole list at once; rows are matched by identifier.
    void setThumbnails(const QList<PNPAttachmentThumbnailView> &thumbnails);
    const QList<PNPAttachmentThumbnailView> &thumbnails() const { return m_thumbnails; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The rows as last set, read by row in data().
    QList<PNPAttachmentThumbnailView> m_thumbnails;
};
