/*
 * Drives the client against a local service through a LossyProxy, with the app's store kept in a
 * temporary folder that survives relaunches. Stopping the app adds the sync manager's outstanding
 * requests to a count of interrupted deliveries. A 1 ms timer records the highest number of
 * requests or syncing entities seen at once. Helpers create local comments and cards with strictly
 * increasing creation times and remember each one. settle() pumps the event loop until nothing is
 * pending, and tally() compares what was queued with what the service and the local store hold.
 */
#include "LiveSyncFixture.h"

#include "PNPCard.h"
#include "PNPList.h"
#include "PNPLocalCard.h"
#include "PNPLocalComment.h"
#include "PNPManagedObjectContext.h"
#include "PNPSyncManager.h"
#include "PNPinloom.h"
#include "ServerTestData.h"

#include <QJsonArray>
#include <QTest>
#include <QTimer>

using namespace ServerTestData;

// Members initialise in declaration order: the proxy needs the server's port, and the token comes
// from a demo log-in before the app is launched.
LiveSyncFixture::LiveSyncFixture(PinoraServerProcess &server)
    : m_server(server)
    , m_proxy(std::make_unique<LossyProxy>(server.port()))
    , m_token(server.logInDemo(QStringLiteral("alice")))
    , m_lastCreated(QDateTime::currentDateTimeUtc())
{
    // m_api is declared before m_token, so it is created here rather than in the initialiser list,
    // where m_token would still be empty.
    m_api = std::make_unique<ServerTestClient>(server, m_token);
    m_board = boardId(*m_api, QStringLiteral("Product Roadmap"));
    // The app is launched before the probe starts, so the first timer tick already finds a sync
    // manager.
    launchApp();
    watchInFlight();
}

LiveSyncFixture::~LiveSyncFixture()
{
    // The app is destroyed first, while the clock, proxy and probe timer still exist; declaration
    // order alone would destroy the timer before it.
    m_app.reset();
}

void LiveSyncFixture::launchApp()
{
    // Every launch uses the same folder, so a relaunch opens the store left by the previous run,
    // and all requests go through the proxy.
    m_app = std::make_unique<LiveAppEnvironment>(m_directory.path(), m_proxy->siteUrl(), &m_clock);
    m_app->signIn(m_token);
}

void LiveSyncFixture::relaunch()
{
    stopApp();
    launchApp();
}

void LiveSyncFixture::stopApp()
{
    // The outstanding requests are counted before the app is destroyed, because after that nobody
    // can say whether they reached the service.
    if (m_app)
        m_interruptedDeliveries
            += m_app->pinloom()->outstandingRequestCountForRequestor(m_app->syncManager());
    m_app.reset();
}

void LiveSyncFixture::watchInFlight()
{
    // Requests start and end from the event loop, so sampling once per pass sees every overlap.
    auto *probe = new QTimer(&m_probeOwner);
    QObject::connect(probe, &QTimer::timeout, probe, [this] {
        // Between stopApp() and launchApp() there is no app, so the probe skips that tick.
        if (!m_app)
            return;
        PNPSyncManager *sync = m_app->syncManager();
        const int outstanding = m_app->pinloom()->outstandingRequestCountForRequestor(sync);
        // Each sample keeps the largest of the previous maximum, the outstanding requests and the
        // number of entities being synced.
        m_maximumInFlight = std::max({ m_maximumInFlight, outstanding, int(sync->entitiesSyncing().size()) });
    });
    probe->start(1);
}

QString LiveSyncFixture::cardId(const QString &name) const
{
    // Asks the service on every call: it fetches the whole board and takes the id from the entry
    // that named() picks for this name.
    return named(m_api->get(boardPath(m_board)).object().value(QStringLiteral("cards")).toArray(), name)
        .value(QStringLiteral("id"))
        .toString();
}

QString LiveSyncFixture::listId(const QString &name) const
{
    return named(m_api->get(boardPath(m_board)).object().value(QStringLiteral("lists")).toArray(), name)
        .value(QStringLiteral("id"))
        .toString();
}

QString LiveSyncFixture::knownId(const QString &kind, const QString &name)
{
    const QString key = kind + u'/' + name;
    // The first lookup for a key, such as "cards/Backlog", asks the service; later calls read the
    // cache. Whatever came back first is cached, an empty string included.
    if (!m_knownIds.contains(key))
        m_knownIds.insert(key, kind == QLatin1String("cards") ? cardId(name) : listId(name));
    return m_knownIds.value(key);
}

namespace {
// The stored object of a known identifier, made and saved with that name when the store has none yet.
template <typename Entity>
Entity *storedOrNew(PNPManagedObjectContext *context, const QString &identifier, const QString &name)
{
    // After a relaunch the store already holds the object, so it is returned unchanged.
    if (auto *stored = context->objectWithIdentifier<Entity>(identifier))
        return stored;
    auto *object = context->insert<Entity>();
    object->setIdentifier(identifier);
    object->setName(name);
    // A new object is saved immediately, so it is persisted before anything else uses it.
    context->save();
    return object;
}
} // namespace

PNPCard *LiveSyncFixture::card(const QString &name)
{
    return storedOrNew<PNPCard>(m_app->context(), knownId(QStringLiteral("cards"), name), name);
}

PNPList *LiveSyncFixture::list(const QString &name)
{
    return storedOrNew<PNPList>(m_app->context(), knownId(QStringLiteral("lists"), name), name);
}

PNPLocalComment *LiveSyncFixture::addComment(PNPCard *card, const QString &text)
{
    // Each local entity is dated 1 ms after the previous one, counting from the fixture's
    // construction. The first is at start + 1 ms, the second at start + 2 ms, so the creation
    // order stays strict even when calls happen within the same millisecond.
    m_lastCreated = m_lastCreated.addMSecs(1);
    auto *comment = m_app->context()->insert<PNPLocalComment>();
    comment->setText(text);
    comment->setCard(card);
    comment->setDateCreated(m_lastCreated);
    m_app->context()->save();
    m_queuedComments.append(text);
    // Both the queue and the map are keyed by text, so reusing a text appends it twice and maps it
    // to the latest card.
    m_commentCards.insert(text, card->identifier());
    return comment;
}

PNPLocalCard *LiveSyncFixture::addCard(PNPList *list, const QString &name)
{
    m_lastCreated = m_lastCreated.addMSecs(1);
    auto *card = m_app->context()->insert<PNPLocalCard>();
    card->setName(name);
    card->setClosed(false);
    card->setDateCreated(m_lastCreated);
    // The position is 1e9 plus the number of cards queued before this one: 1e9, then 1e9 + 1, and
    // so on, so the positions follow the queue order.
    card->setPos(1e9 + double(m_queuedCards.size()));
    // The list identifier and the relation to the list are both set.
    card->setIdList(list->identifier());
    card->setList(list);
    m_app->context()->save();
    m_queuedCards.append(name);
    return card;
}

int LiveSyncFixture::pendingCount()
{
    PNPManagedObjectContext *context = m_app->context();
    const auto noError = PNPPredicate::equal(QStringLiteral("error"), QVariant());
    // A comment is pending if it has no error and no action. A card is pending if it has no
    // identifier and an empty error. An entity marked with an error is not counted.
    int pending = int(
        context->fetch<PNPLocalComment>(noError && PNPPredicate::equal(QStringLiteral("action"), QVariant()))
            .size());
    for (PNPLocalCard *card :
        context->fetch<PNPLocalCard>(PNPPredicate::equal(QStringLiteral("identifier"), QVariant())))
        pending += card->error().isEmpty() ? 1 : 0;
    return pending;
}

bool LiveSyncFixture::settle(int milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) {
        // Each pass gives the event loop 20 ms before looking again.
        QTest::qWait(20);
        PNPSyncManager *sync = m_app->syncManager();
        // While anything is being synced, the pending count is not checked.
        if (!sync->entitiesSyncing().isEmpty())
            continue;
        if (pendingCount() == 0)
            return true;
        // Waiting out a pause after server trouble: move the clock past it.
        if (!sync->shouldSync() && sync->lastServerErrorDate().isValid())
            m_clock.advance(PNPSyncManager::serverErrorPause + 1);
    }
    return false;
}

QStringList LiveSyncFixture::commentTexts(const QString &cardId) const
{
    const QJsonArray actions
        = m_api->get(QStringLiteral("/cards/%1/actions?filter=commentCard&limit=1000").arg(cardId)).array();
    QStringList texts;
    for (const QJsonValue &action : actions)
        texts.prepend(action.toObject()
                          .value(QStringLiteral("data"))
                          .toObject()
                          .value(QStringLiteral("text"))
                          .toString());
    return texts;
}

QStringList LiveSyncFixture::cardNamesOnBoard() const
{
    QStringList names;
    for (const QJsonValue &card :
        m_api->get(boardPath(m_board)).object().value(QStringLiteral("cards")).toArray())
        names.append(card.toObject().value(QStringLiteral("name")).toString());
    return names;
}

DeliveryTally LiveSyncFixture::tally()
{
    DeliveryTally tally;
    PNPManagedObjectContext *context = m_app->context();
    // commentsByCard caches one service query per card, however many comments that card received.
    QHash<QString, QStringList> commentsByCard;
    for (const QString &text : std::as_const(m_queuedComments)) {
        const QString cardId = m_commentCards.value(text);
        if (!commentsByCard.contains(cardId))
            commentsByCard.insert(cardId, commentTexts(cardId));
        // copies counts exact text matches among the card's comments. For example, a text found
        // twice adds 1 to duplicates.
        const int copies = int(commentsByCard.value(cardId).count(text));
        const auto local = context->fetch<PNPLocalComment>(PNPPredicate::equal(QStringLiteral("text"), text));
        const QString error = local.isEmpty() ? QString() : local.first()->error();
        ++tally.entities;
        tally.duplicates += std::max(0, copies - 1);
        if (!error.isEmpty()) {
            ++tally.failed;
            tally.failedButCreated += copies > 0 ? 1 : 0;
        } else if (local.isEmpty() && copies > 0) {
            ++tally.delivered;
        } else {
            // This covers a comment that is still queued and one that left the store without
            // reaching the service.
            ++tally.lost;
        }
    }
    const QStringList onBoard = cardNamesOnBoard();
    for (const QString &name : std::as_const(m_queuedCards)) {
        // Duplicates are counted by name among the board's open cards, so the names queued through
        // addCard must be distinct.
        const int copies = int(onBoard.count(name));
        const auto local = context->fetch<PNPLocalCard>(PNPPredicate::equal(QStringLiteral("name"), name));
        // A local card counts as created once it holds an identifier; only the first local row
        // with that name is examined.
        const bool created = !local.isEmpty() && !local.first()->identifier().isEmpty();
        const QString error = local.isEmpty() ? QString() : local.first()->error();
        ++tally.entities;
        tally.duplicates += std::max(0, copies - 1);
        if (!error.isEmpty()) {
            ++tally.failed;
            tally.failedButCreated += copies > 0 ? 1 : 0;
        } else if (created && copies > 0) {
            ++tally.delivered;
        } else {
            ++tally.lost;
        }
    }
    return tally;
}
