#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

// A loopback TCP relay between the client and the local service that can lose answers: a request whose
// request line matches a rule reaches the service (which carries it out), but the connection is cut the
// moment the answer comes back, so the client never sees it. This is the one fault the service's own
// switches cannot make, because they act before a request is carried out.
class LossyProxy : public QObject {
    Q_OBJECT
public:
    // Relays to the service at 127.0.0.1:targetPort.
    explicit LossyProxy(quint16 targetPort, QObject *parent = nullptr);
    ~LossyProxy() override;

    bool isListening() const { return m_server.isListening(); }
    QString siteUrl() const;

    // The answers of the next `count` requests whose request line ("POST /1/cards HTTP/1.1") matches.
    void loseAnswers(const QRegularExpression &requestLine, int count = 1);
    void clearRules() { m_rules.clear(); }
    // Answers cut so far.
    int lostAnswers() const { return m_lost; }
    // Requests that reached the service but whose answer never reached the client, whatever the cause
    // (an answer cut here, the client giving up after its time-out, the service stopped while working).
    // The service may have carried out each of them.
    int unansweredRequests() const { return m_unanswered; }

private:
    struct Rule {
        QRegularExpression requestLine;
        int remaining;
    };
    struct Relay {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> service;
        QByteArray pending; // client bytes waiting for the service connection
        bool loseAnswer = false;
        bool pendingRequest = false; // `pending` holds the start of a request
        bool awaitingAnswer = false; // a request went to the service and no answer came back yet
    };
    void accept();
    void fromClient(Relay *relay);
    void fromService(Relay *relay);
    void end(Relay *relay);

    QTcpServer m_server;
    quint16 m_targetPort;
    QList<Rule> m_rules;
    QList<Relay *> m_relays;
    int m_lost = 0;
    int m_unanswered = 0;
};
