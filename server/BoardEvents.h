#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Database;

// The per-board update channel behind the socket: every change of a board becomes an
// update message {"notify":{…},"ixLastUpdateChannel":n} with the board's next index.
// Messages are collected while a request runs and published only after its data is
// committed; a bounded history answers catch-up requests.
class BoardEvents : public QObject {
    Q_OBJECT
public:
    BoardEvents(Database &database, int historyLimit, QObject *parent = nullptr);

    void updateModels(const QString &boardId, const QString &typeName, const QJsonArray &deltas);
    void deleteModels(const QString &boardId, const QString &typeName, const QJsonArray &deltas);
    void flush();
    void discard();

    qint64 currentIndex(const QString &boardId);
    struct CatchUp {
        bool ok = false;
        QStringList messages;
        qint64 index = 0;
    };
    // Messages after `index`; not ok when they are no longer all known.
    CatchUp since(const QString &boardId, qint64 index);
    // Forgets every board's history, as a restart of the service does.
    void resetHistory();

signals:
    void published(const QString &boardId, const QString &message);

private:
    struct Pending {
        QString boardId;
        QString event;
        QString typeName;
        QJsonArray deltas;
    };
    struct Channel {
        qint64 base = 0; // history covers (base, current]
        qint64 current = 0;
        QList<QPair<qint64, QString>> history;
    };
    Channel &channel(const QString &boardId);

    Database &m_database;
    int m_historyLimit;
    QList<Pending> m_pending;
    QHash<QString, Channel> m_channels;
};
