#pragma once

#include "PNPArchivedListsModel.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

Q_MOC_INCLUDE("PNPArchivedListsModel.h")

class PNPBoardArchiveViewController;
class PNPList;

// The board's archived lists, loaded from the service once and sorted by name; a member who may edit the
// board sends a list back to it, which the board then shows again.
class PNPArchivedListsViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the archive")
    Q_PROPERTY(PNPArchivedListsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool noListsLabelShown READ isNoListsLabelShown NOTIFY listsChanged)
    Q_PROPERTY(QString noListsText READ noListsText CONSTANT)
    Q_PROPERTY(QString unarchiveButtonTitle READ unarchiveButtonTitle CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(qreal nameInsetLeft MEMBER nameInsetLeftWidth CONSTANT)
    Q_PROPERTY(qreal nameInsetRight MEMBER nameInsetRightWidth CONSTANT)
public:
    static constexpr qreal nameInsetLeftWidth = 15;
    static constexpr qreal nameInsetRightWidth = 4;
    static constexpr qreal rowFullHeight = 44;

    explicit PNPArchivedListsViewController(PNPBoardArchiveViewController *archive);

    PNPArchivedListsModel *rows() const { return m_rows; }
    bool isLoading() const { return m_loading; }
    // None until loaded.
    const std::optional<QList<PNPList *>> &archivedLists() const { return m_archivedLists; }
    // Shown exactly when there are no archived lists (the table hides then).
    bool isNoListsLabelShown() const { return m_archivedLists && m_archivedLists->isEmpty(); }
    static QString noListsText();
    static QString unarchiveButtonTitle();
    qreal rowHeight() const { return rowFullHeight; }
    // Whether the member may not send lists back.
    bool isReadonly() const;

    // Sends the row's list back to the board.
    Q_INVOKABLE void didTapUnarchiveButton(int row);

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

signals:
    void loadingChanged();
    void listsChanged();

private:
    void setLoading(bool loading);
    void didLoadLists(const QList<PNPManagedObject *> &result);
    void reloadRows();

    PNPBoardArchiveViewController *m_archive;
    PNPArchivedListsModel *m_rows;
    bool m_loading = false;
    std::optional<QList<PNPList *>> m_archivedLists;
};
