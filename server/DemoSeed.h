#pragma once

#include <QList>
#include <QString>

class Database;
struct ServerContext;

// Demo data for "--seed demo": members (with the passwords below), two organizations,
// boards of every visibility with lists, cards, labels, members, checklists,
// attachments with previews, comments and other actions, and notifications.
namespace DemoSeed {

struct Account {
    QString username;
    QString password;
    QString fullName;
    QString email;
};
const QList<Account> &accounts();

// Seeds only an empty data file, so restarting keeps what was changed since.
void seedIfEmpty(ServerContext &server);
bool isSeeded(Database &database);
// A small board for a member who just signed up from a device.
void createWelcomeBoard(ServerContext &server, const QString &memberId);

} // namespace DemoSeed
