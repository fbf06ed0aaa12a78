#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PNPAction;

// The history rows of a paging screen, newest first: one row per action. The screen changes the rows
// through it, so a view sees inserts at the top and bottom instead of a reset on every page.
class PNPSubmodelListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    enum Role {
        SentenceRole = Qt::UserRole + 1,
        StyledSentenceRole,
        DateRole,
        UnreadRole,
        IdentifierRole,
        CommentRole
    };

    explicit PNPSubmodelListModel(QObject *parent = nullptr);

    const QList<PNPAction *> &actions() const { return m_actions; }

    void resetActions(const QList<PNPAction *> &actions);
    void insertActions(int row, const QList<PNPAction *> &actions);
    void reloadRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PNPAction *> m_actions; // belong to the store
};
