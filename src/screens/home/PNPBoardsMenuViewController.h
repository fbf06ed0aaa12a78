#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPBoardsListModel.h")
Q_MOC_INCLUDE("PNPBoard.h")

class PNPBoard;
class PNPBoardsListModel;
class PNPMember;

// The tablet's board switcher (a popover): the member's five most recently viewed boards (never the one
// open now), then his open boards without an organization and those of each organization. A search text
// filters every board section by name, ignoring case and accents, and hides the recent boards. Sections
// without rows have no header. Choosing a board is announced with `boardSelected`.
class PNPBoardsMenuViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPBoardsListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
public:
    static constexpr int recentBoardsCount = 5;
    static constexpr int popoverWidth = 320;
    static constexpr int popoverHeight = 1100;

    PNPBoardsMenuViewController(PNPMember *member, PNPBoard *excludedRecentBoard, QObject *parent = nullptr);

    PNPBoardsListModel *rows() const { return m_rows; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // The boards of each row of `rows`, in order (nullptr for headers).

    Q_INVOKABLE void selectRow(int row);
    void reloadData();
    void viewWillAppear(bool animated) override;

signals:
    void searchTextChanged();
    void boardSelected(PNPBoard *board);

private:
    void addSection(const QString &header, const QList<PNPBoard *> &boards, bool showOrganization);

    PNPStoreReference<PNPMember> m_member;
    PNPStoreReference<PNPBoard> m_excludedRecentBoard;
    PNPBoardsListModel *m_rows;
    QString m_searchText;
    QList<QVariantMap> m_pendingRows;
    QList<PNPBoard *> m_rowBoards;
};
