#pragma once

#include "HttpLimits.h"

#include <QString>
#include <QStringList>

#include <optional>

// Command-line options of pinora-server.
struct ServerOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 8380;
    QString dataFile;
    QString filesDirectory; // uploads; defaults to "<data file>.files"
    QString outboxDirectory; // mail the service would send; "<data file>.outbox"
    QString seed = QStringLiteral("none"); // "none" or "demo"
    QString publicUrl; // site base URL written into links; defaults to http://host:port
    QString appKey = QStringLiteral("pinloom");
    bool faultInjection = false;
    int heartbeatSeconds = 25;
    int socketHistory = 500; // update messages kept per board for catch-up
    qint64 maxUploadBytes = 10 * 1024 * 1024;
    qint64 maxAvatarBytes = 2 * 1024 * 1024;
    HttpLimits http; // the largest body follows from maxUploadBytes
    QString revokeTokensOf; // operator command: revoke every token of this member, then exit

    // Parses the arguments; on error returns nothing and fills errorText.
    static std::optional<ServerOptions> parse(const QStringList &arguments, QString *errorText);
};
