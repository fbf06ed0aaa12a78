/*
 * Holds the tablet's sections and, beside them, one thumbnails model per organization (a null key
 * stands for the member's own section). setSections fills those child models before it updates the
 * section rows, so a section row that appears already has its thumbnails model filled. The
 * ThumbnailsRole then hands that same child model to QML.
 */
#include "PNPBoardSectionsModel.h"

void PNPBoardSectionsModel::setSections(const QList<Section> &sections)
{
    // The thumbnails are set first, so a section that updateRows adds or changes already points at
    // filled thumbnails.
    for (const Section &section : sections)
        thumbnails(section.organization)->setThumbnails(section.thumbnails);
    // Sections are keyed by their organization pointer, and the member's section by null.
    updateRows(m_sections, sections, [](const Section &section) { return section.organization; });
}

PNPBoardThumbnailsModel *PNPBoardSectionsModel::thumbnails(PNPOrganization *organization)
{
    // The reference into the hash inserts a null entry on first lookup, and the new model is
    // stored through it. Being parented to this model, it lives as long as the sections do.
    PNPBoardThumbnailsModel *&model = m_thumbnails[organization];
    if (!model)
        model = new PNPBoardThumbnailsModel(this);
    return model;
}

int PNPBoardSectionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant PNPBoardSectionsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Section &section = m_sections.at(index.row());
    switch (role) {
    case MemberSectionRole:
        // The member's own section is the one without an organization.
        return section.organization == nullptr;
    case Qt::DisplayRole:
    case TitleRole:
        return section.title;
    case PictureTextRole:
        return section.pictureText;
    case VisibilityRole:
        return section.visibility;
    case VisibilityTextRole:
        return PNPBoardPresentation::visibilityMarkText(section.visibility);
    case CountTextRole:
        return section.countText;
    case ThumbnailsRole:
        // value() gives null for an organization with no thumbnails model yet, but setSections
        // creates one for every section it stores.
        return QVariant::fromValue(m_thumbnails.value(section.organization));
    case CanAddRole:
        return section.canAdd;
    case AddingRole:
        return section.adding;
    case EmptyTextRole:
        return section.emptyText;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPBoardSectionsModel::roleNames() const
{
    return { { MemberSectionRole, "memberSection" }, { TitleRole, "title" },
        { PictureTextRole, "pictureText" }, { VisibilityRole, "visibility" },
        { VisibilityTextRole, "visibilityText" }, { CountTextRole, "countText" },
        { ThumbnailsRole, "thumbnails" }, { CanAddRole, "canAdd" }, { AddingRole, "adding" },
        { EmptyTextRole, "emptyText" } };
}
