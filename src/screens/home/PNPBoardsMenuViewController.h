#pragma once

#include "PNPBoardRowsModel.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPBoardRowsModel.h")
Q_MOC_INCLUDE("PNPBoard.h")

class PNPBoard;
class PNPMember;

// The tablet's board switcher (a popover): the member's five most recently viewed boards (never the one
// open now), then his open boards without an organization and those of each organization. A search text
// filters every board section by name, ignoring case and accents, and hides the recent boards. Sections
// without rows have no header. Choosing a board is announced with `boardSelected`.
class PNPBoardsMenuViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPBoardRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
public:
    static constexpr int recentBoardsCount = 5;
    static constexpr qreal headerHeight = 24;
    static constexpr qreal boardRowHeight = 44;
    static constexpr qreal boardWithOrganizationRowHeight = 52;

    PNPBoardsMenuViewController(PNPMember *member, PNPBoard *excludedRecentBoard, QObject *parent = nullptr);

    PNPBoardRowsModel *rows() const { return m_rows; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    Q_INVOKABLE void selectRow(int row);
    void reloadData();
    void viewWillAppear(bool animated) override;
    // Taller than any window: the window trims it.
    QSizeF preferredContentSize() const override { return { 320, 1100 }; }

signals:
    void searchTextChanged();
    void boardSelected(PNPBoard *board);

private:
    // Appends a section of the boards matching the search, headed by `header`; none when no board matches.
    void addSection(QList<PNPBoardRowsModel::Row> &rows, const QString &header,
        const QList<PNPBoard *> &boards, bool showOrganization);

    PNPStoreReference<PNPMember> m_member;
    PNPStoreReference<PNPBoard> m_excludedRecentBoard;
    PNPBoardRowsModel *m_rows;
    QString m_searchText;
};
