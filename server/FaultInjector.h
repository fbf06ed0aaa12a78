#pragma once

#include "EndpointFamily.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>

class SocketIoServer;

// Test switches, present only when the server runs with --enable-fault-injection:
// delays, failing, dropped or cut-off responses for requests whose path matches a pattern,
// unclean closing of every socket and a restart of the socket history. Controlled
// through the "/_faults" endpoints (see registerRoutes).
class FaultInjector : public EndpointFamily {
public:
    FaultInjector(ServerContext &server, SocketIoServer &sockets)
        : EndpointFamily(server)
        , m_sockets(sockets)
    {
    }

    struct Decision {
        int delayMs = 0;
        bool drop = false;
        bool cut = false; // the answer stops halfway through its body
        int failStatus = 0;
        QByteArray failBody;
        QByteArray failContentType;
    };
    // What to do with a request (the first matching rule with uses left is used up).
    Decision decide(const QString &method, const QString &path);

    void registerRoutes(Router &router) override;

private:
    enum class Kind { Delay, Fail, Drop, Cut };
    struct Rule {
        Kind kind = Kind::Delay;
        QRegularExpression path;
        QString method; // empty: any
        int remaining = -1; // -1: unlimited
        int delayMs = 0;
        int status = 0;
        QByteArray body;
        QByteArray contentType;
    };
    Rule ruleFromBody(const ApiRequest &request, Kind kind) const;
    static QString kindName(Kind kind);

    SocketIoServer &m_sockets;
    QList<Rule> m_rules;
};
