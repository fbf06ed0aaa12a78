#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The rows a boards list shows, as its controller laid them out: each row a map of the role names below
// to values. The phone has one row per header, board, add-board row and footer; the tablet one row per
// section, holding its boards' thumbnails.
class PNPBoardsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionRole,
        TitleRole,
        SubtitleRole,
        VisibilityRole,
        BoardIndexRole,
        BoardsRole,
        CanAddRole,
        EmptyTextRole,
        CountTextRole,
        AddingRole
    };

    explicit PNPBoardsListModel(QObject *parent = nullptr);

    void setRows(const QList<QVariantMap> &rows);
    const QList<QVariantMap> &rows() const { return m_rows; }
    Q_INVOKABLE QVariantMap rowAt(int row) const { return m_rows.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};
