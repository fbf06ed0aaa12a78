/*
 * Exposes the thumbnail values to the view as a flat list model with one role per field. The
 * preview kind is split into three separate booleans so the view can bind each preview element
 * directly.
 */
#include "PNPAttachmentThumbnailsModel.h"

#include "PNPIcons.h"

void PNPAttachmentThumbnailsModel::setThumbnails(const QList<PNPAttachmentThumbnailView> &thumbnails)
{
    // The blank cell is told apart from every attachment by its empty identifier.
    updateRows(
        m_thumbnails, thumbnails, [](const PNPAttachmentThumbnailView &view) { return view.identifier; });
}

int PNPAttachmentThumbnailsModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_thumbnails.size());
}

QVariant PNPAttachmentThumbnailsModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, which covers negative rows, or a row past the end gives an empty variant.
    if (!index.isValid() || index.row() >= m_thumbnails.size())
        return {};
    const PNPAttachmentThumbnailView &view = m_thumbnails.at(index.row());
    switch (role) {
    case IdentifierRole:
        return view.identifier;
    case FilenameRole:
        return view.filename;
    case DetailOneRole:
        return view.detailOne;
    case DetailTwoRole:
        return view.detailTwo;
    // Each kind is its own boolean, so at most one of the three is true. Preview::None, as in the
    // blank cell, makes all three false.
    case PictureShownRole:
        return view.preview == PNPAttachmentThumbnailView::Preview::Picture;
    case ServiceIconShownRole:
        return view.preview == PNPAttachmentThumbnailView::Preview::ServiceIcon;
    case ExtensionShownRole:
        return view.preview == PNPAttachmentThumbnailView::Preview::Extension;
    case PreviewUrlRole:
        return view.previewUrl;
    // The artwork name is turned into a glyph on every read, including for rows that have no icon
    // name.
    case PreviewGlyphRole:
        return PNPIcons::glyph(view.previewIcon);
    case ExtensionTextRole:
        return view.extensionText;
    case CoverShownRole:
        return view.coverShown;
    case MenuShownRole:
        return view.menuShown;
    case BlankRole:
        return view.blank;
    case FrameRole:
        return view.frame;
    case PaddingRole:
        return view.padding;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPAttachmentThumbnailsModel::roleNames() const
{
    // These are the names the view binds to, and each must pair with a Role above.
    return { { IdentifierRole, "identifier" }, { FilenameRole, "filename" }, { DetailOneRole, "detailOne" },
        { DetailTwoRole, "detailTwo" }, { PictureShownRole, "pictureShown" },
        { ServiceIconShownRole, "serviceIconShown" }, { ExtensionShownRole, "extensionShown" },
        { PreviewUrlRole, "previewUrl" }, { PreviewGlyphRole, "previewGlyph" },
        { ExtensionTextRole, "extensionText" }, { CoverShownRole, "coverShown" },
        { MenuShownRole, "menuShown" }, { BlankRole, "blank" }, { FrameRole, "frame" },
        { PaddingRole, "padding" } };
}
