#pragma once

#include "PNPBoardPresentation.h"
#include "PNPBoardThumbnailsModel.h"
#include "PNPListModel.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

class PNPOrganization;

// The sections of the tablet's boards list: the member's own boards, then one section per organization,
// each with its header (the member's picture and name, or the organization's picture, name and
// visibility), the board count, its thumbnails and what follows them (the "Add Board" button, its inline
// form, or the text of an empty section).
class PNPBoardSectionsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    struct Section {
        PNPOrganization *organization = nullptr; // none: the member's section; belongs to the store
        QString title;
        QString pictureText; // an organization's picture: its initials
        PNPBoardPresentation::VisibilityMark visibility = PNPBoardPresentation::NoMark;
        QString countText;
        QList<PNPBoardThumbnailsModel::Thumbnail> thumbnails;
        bool canAdd = false;
        bool adding = false;
        QString emptyText;
        bool operator==(const Section &) const = default;
    };

    enum Role {
        MemberSectionRole = Qt::UserRole + 1,
        TitleRole,
        PictureTextRole,
        VisibilityRole,
        VisibilityTextRole,
        CountTextRole,
        ThumbnailsRole,
        CanAddRole,
        AddingRole,
        EmptyTextRole
    };

    using PNPListModel::PNPListModel;

    const QList<Section> &sections() const { return m_sections; }
    void setSections(const QList<Section> &sections);
    // The thumbnails of the section of `organization` (none: the member's), made on first need.
    PNPBoardThumbnailsModel *thumbnails(PNPOrganization *organization);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Section> m_sections;
    QHash<PNPOrganization *, PNPBoardThumbnailsModel *> m_thumbnails;
};
