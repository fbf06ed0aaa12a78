#pragma once

#include "PNPGridViewLayout.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

class PNPBoard;
class PNPMember;
class PNPMemberImageView;

// The members block of the board's sidebar: one picture per membership that has a member, the signed-in
// member first, then by rank, in a grid of 44-point cells 17 points apart; a deactivated membership shows
// the deactivated overlay, an active admin the admin stripes.
class PNPBoardMembersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the sidebar")
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal gridHeight READ gridHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellSize READ cellSize CONSTANT)
public:
    enum Role { PictureRole = Qt::UserRole + 1, XRole, YRole };

    static constexpr qreal memberCellSize = 44;
    static constexpr qreal memberSpacing = 17;

    explicit PNPBoardMembersModel(QObject *parent = nullptr);

    // Empties the grid and fills it again from the board's memberships (reloadMembersSection).
    void reload(PNPBoard *board, PNPMember *signedInMember);
    PNPMember *memberAt(int row) const;
    // The member's picture's row; -1 when he has none.
    int rowForMember(const PNPMember *member) const;
    PNPMemberImageView *pictureAt(int row) const { return m_pictures.value(row); }

    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal gridHeight() const { return m_layout.heightThatFits(rowCount(), m_width); }
    qreal cellSize() const { return memberCellSize; }
    QRectF frameForRow(int row) const { return m_layout.frameForCell(row, m_width); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void layoutChanged();

private:
    PNPGridViewLayout m_layout;
    QList<PNPMemberImageView *> m_pictures; // children of this
    qreal m_width = 0;
};
