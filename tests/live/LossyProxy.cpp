/*
 * Relays loopback TCP connections from the client to the service and can drop chosen answers. For
 * each accepted client it opens a service socket and pairs the two sockets in a Relay. Client
 * bytes are buffered until the service connection is up. fromClient() checks each chunk's first
 * line against the rules and marks a matching relay so that its answer is lost. fromService()
 * forwards answers or, for a marked relay, ends the connection. end() is the single teardown path
 * and counts requests that never got an answer.
 */
#include "LossyProxy.h"

#include <QHostAddress>

LossyProxy::LossyProxy(quint16 targetPort, QObject *parent)
    : QObject(parent)
    , m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LossyProxy::accept);
    // It listens on any free loopback port; siteUrl() reports the port that was chosen.
    m_server.listen(QHostAddress::LocalHost);
}

LossyProxy::~LossyProxy()
{
    // The client sockets are children of m_server, which outlives m_relays: end every relay while the
    // proxy is whole, so that no socket signal reaches a proxy half destroyed.
    while (!m_relays.isEmpty())
        end(m_relays.first());
}

QString LossyProxy::siteUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LossyProxy::loseAnswers(const QRegularExpression &requestLine, int count)
{
    m_rules.append({ requestLine, count });
}

void LossyProxy::accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        auto *relay = new Relay;
        relay->client = client;
        // The service socket is a child of the client socket, so deleting the client socket later
        // also deletes it.
        relay->service = new QTcpSocket(client);
        m_relays.append(relay);
        connect(client, &QTcpSocket::readyRead, this, [this, relay] { fromClient(relay); });
        connect(client, &QTcpSocket::disconnected, this, [this, relay] { end(relay); });
        connect(relay->service, &QTcpSocket::connected, this, [relay] {
            // Bytes sent before the connection was up go out now, and a buffered request start
            // means an answer is now awaited.
            relay->service->write(std::exchange(relay->pending, {}));
            relay->awaitingAnswer = relay->awaitingAnswer || relay->pendingRequest;
        });
        connect(relay->service, &QTcpSocket::readyRead, this, [this, relay] { fromService(relay); });
        connect(relay->service, &QTcpSocket::disconnected, this, [this, relay] { end(relay); });
        connect(relay->service, &QTcpSocket::errorOccurred, this, [this, relay] { end(relay); });
        relay->service->connectToHost(QHostAddress::LocalHost, m_targetPort);
    }
}

void LossyProxy::fromClient(Relay *relay)
{
    if (!relay->client)
        return;
    const QByteArray data = relay->client->readAll();
    // A chunk that opens with a request line starts a new request on this connection.
    const QString firstLine = QString::fromLatin1(data.left(data.indexOf("\r\n")));
    static const QRegularExpression requestStart(QStringLiteral("^[A-Z]+ \\S+ HTTP/1\\.[01]$"));
    const bool startsRequest = requestStart.match(firstLine).hasMatch();
    for (Rule &rule : m_rules) {
        // Only the first rule that still has uses left is applied, and it uses up one. For
        // example, loseAnswers(re, 2) affects the next two matching requests. The mark stays on
        // the relay for the rest of its connection.
        if (rule.remaining > 0 && rule.requestLine.match(firstLine).hasMatch()) {
            --rule.remaining;
            relay->loseAnswer = true;
            break;
        }
    }
    if (relay->service && relay->service->state() == QAbstractSocket::ConnectedState) {
        relay->service->write(data);
        // A chunk that continues a request leaves the flag as it was; only the start of a request
        // sets it.
        relay->awaitingAnswer = relay->awaitingAnswer || startsRequest;
    } else {
        relay->pending += data;
        relay->pendingRequest = relay->pendingRequest || startsRequest;
    }
}

void LossyProxy::fromService(Relay *relay)
{
    if (!relay->service)
        return;
    const QByteArray data = relay->service->readAll();
    // The service has already answered, so the request was carried out. Dropping the relay here
    // keeps the answer from ever reaching the client.
    if (relay->loseAnswer) {
        ++m_lost;
        end(relay);
        return;
    }
    // Any answer bytes clear the flag, so a relay that ends after this is not counted as
    // unanswered.
    relay->awaitingAnswer = false;
    if (relay->client)
        relay->client->write(data);
}

void LossyProxy::end(Relay *relay)
{
    // Several signals can end the same relay, such as disconnected and errorOccurred. Once the
    // relay has been removed, later calls return here and never touch the freed relay.
    if (!m_relays.removeOne(relay))
        return;
    m_unanswered += relay->awaitingAnswer ? 1 : 0;
    // Signals first: closing a socket emits them at once, and the relay is about to go.
    if (relay->service) {
        relay->service->disconnect(this);
        relay->service->abort();
    }
    if (relay->client) {
        relay->client->disconnect(this);
        // A lost answer resets the client connection at once. Otherwise any bytes still queued are
        // flushed before a graceful close.
        if (relay->loseAnswer) {
            relay->client->abort();
        } else {
            relay->client->flush();
            relay->client->disconnectFromHost();
        }
        relay->client->deleteLater(); // takes the service socket with it
    }
    delete relay;
}
