#pragma once

#include "PNPBoardPresentation.h"
#include "PNPListModel.h"

#include <QtQml/qqmlregistration.h>

class PNPBoard;
class PNPOrganization;

// A table of boards in sections, as its screen lays it out: for each section a header, its boards, an
// add-board row and a footer, only the rows the section has. The phone's boards list and the boards menu
// show one. Every row carries its height.
class PNPBoardRowsModel : public PNPListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum Kind { HeaderRow, BoardRow, AddBoardRow, FooterRow };
    Q_ENUM(Kind)

    struct Row {
        Kind kind = BoardRow;
        int section = 0;
        PNPBoard *board = nullptr; // board rows; belongs to the store
        QString title;
        QString subtitle; // under a board's name: its organization's name
        PNPBoardPresentation::VisibilityMark visibility = PNPBoardPresentation::NoMark;
        qreal height = 0;
        bool operator==(const Row &) const = default;
    };

    enum Role {
        KindRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        VisibilityRole,
        VisibilityTextRole,
        HeightRole
    };

    using PNPListModel::PNPListModel;

    const QList<Row> &rows() const { return m_rows; }
    Row rowAt(int row) const { return m_rows.value(row); }
    void setRows(const QList<Row> &rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};
