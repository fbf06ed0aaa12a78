#pragma once

#include "LiveAppEnvironment.h"
#include "LossyProxy.h"
#include "PNPManualClock.h"
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class PNPCard;
class PNPList;
class PNPLocalCard;
class PNPLocalComment;
class PNPManagedObject;

// What the service holds after a delivery run, per text or name the client queued.
struct DeliveryTally {
    int entities = 0;
    int delivered = 0; // delivered and found on the service
    int failed = 0; // marked failed with a message
    int lost = 0; // neither on the service nor marked failed, or still pending
    int duplicates = 0; // copies beyond the first on the service
    int failedButCreated = 0; // marked failed although the service has it
};

// The offline queue's test bench: a private local service behind a proxy that can lose answers, the
// application launched into a data folder that survives relaunches, a manual clock for the 60-second
// pauses, and helpers that make local entities the way the screens do and check the service afterwards.
class LiveSyncFixture {
public:
    explicit LiveSyncFixture(PinoraServerProcess &server);
    ~LiveSyncFixture();

    PinoraServerProcess &server() { return m_server; }
    LossyProxy &proxy() { return *m_proxy; }
    PNPManualClock &clock() { return m_clock; }
    LiveAppEnvironment &app() { return *m_app; }
    ServerTestClient &api() { return *m_api; }
    QString token() const { return m_token; }

    // Stops the application (its store stays in the data folder) and launches it again, signed in.
    void relaunch();
    // Stops the application; a delivery still running then may have reached the service unheard of.
    void stopApp();
    // Deliveries that were running when the application was stopped.
    int interruptedDeliveries() const { return m_interruptedDeliveries; }
    void launchApp();

    // The board's cards and lists as the client would have stored them (their identifiers are asked for
    // once, so these work while the service is down).
    PNPCard *card(const QString &name);
    PNPList *list(const QString &name);
    QString cardId(const QString &name) const;
    QString listId(const QString &name) const;
    // Local entities made and saved as the adding screens do, each one created after the previous one.
    PNPLocalComment *addComment(PNPCard *card, const QString &text);
    PNPLocalCard *addCard(PNPList *list, const QString &name);

    // Runs the event loop (fast-forwarding pauses) until nothing is pending or in flight any more, or
    // the real time runs out; false on time-out.
    bool settle(int milliseconds = 30000);
    int pendingCount();
    // The largest number of the sync manager's requests seen outstanding at once since the start.
    int maximumInFlight() const { return m_maximumInFlight; }

    // Comment texts on a card, oldest first, and the names of the board's open cards.
    QStringList commentTexts(const QString &cardId) const;
    QStringList cardNamesOnBoard() const;
    // Counts, for every comment and card queued through this fixture, how it ended.
    DeliveryTally tally();

private:
    void watchInFlight();
    QString knownId(const QString &kind, const QString &name);

    PinoraServerProcess &m_server;
    QTemporaryDir m_directory;
    std::unique_ptr<LossyProxy> m_proxy;
    PNPManualClock m_clock;
    std::unique_ptr<LiveAppEnvironment> m_app;
    std::unique_ptr<ServerTestClient> m_api;
    QString m_token;
    QString m_board;
    QDateTime m_lastCreated;
    QStringList m_queuedComments; // text, by creation
    QHash<QString, QString> m_commentCards; // text → card id
    QStringList m_queuedCards; // name, by creation
    QHash<QString, QString> m_knownIds; // "cards/<name>" or "lists/<name>" → identifier
    int m_maximumInFlight = 0;
    int m_interruptedDeliveries = 0;
    QObject m_probeOwner;
};
