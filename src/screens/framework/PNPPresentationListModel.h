#pragma once

#include "PNPListModel.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPPresentation.h")

class PNPPresentation;

// The containers presented over the window's root, bottom to top, one row each (role "presentation"). The
// window presenter hands it the new list once a change is made; rows of presentations that stay keep
// their views.
class PNPPresentationListModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum Role { PresentationRole = Qt::UserRole + 1 };

    using PNPListModel::PNPListModel;

    void setPresentations(const QList<PNPPresentation *> &presentations);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PNPPresentation *> m_presentations;
};
