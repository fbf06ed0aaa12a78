/*
 * Sets up the client service stack for a test the way the application does: a local server
 * process, settings pointing the custom site at it, a service context, a store in a temporary
 * folder and, optionally, a demo member's token. Recorder hands out callbacks that write into one
 * shared outcome, and waitFor runs the event loop until that outcome shows a completion or an
 * error. authorizedMember and loadBoard chain requests, each waiting for exactly one completion
 * before the next starts. Any setup step that fails records why in m_failure and leaves the
 * remaining members unset.
 */
#include "ServiceTestEnvironment.h"

#include "PNPBoard.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPRequest.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"

#include <QTest>
#include <QUuid>

PNPCompletionBlock Recorder::completion() const
{
    // Each callback holds its own copy of the shared pointer, so the outcome stays alive as long
    // as the request keeps the callback, even after the Recorder is gone.
    return [outcome = m_outcome](const QList<PNPManagedObject *> &objects) {
        ++outcome->completions;
        outcome->objects = objects;
    };
}

PNPEmptyCompletionBlock Recorder::emptyCompletion() const
{
    return [outcome = m_outcome] { ++outcome->completions; };
}

PNPErrorBlock Recorder::error() const
{
    return [outcome = m_outcome](PNPRequest *request, const PNPError &error) {
        ++outcome->errors;
        outcome->error = error;
        // The request's method, URL, status and body are copied when the error arrives, so the
        // test can read them afterwards without the request.
        outcome->method = request->HTTPMethod();
        outcome->methodNumber = request->methodNumber();
        outcome->url = request->url();
        outcome->status = request->response().statusCode;
        outcome->body = request->response().bodyAsString();
    };
}

PNPPercentCompleteBlock Recorder::progress() const
{
    return [outcome = m_outcome](float fraction) { outcome->progress.append(fraction); };
}

ServiceTestEnvironment::ServiceTestEnvironment(
    const QString &username, const PinoraServerProcess::Options &options)
    : m_server(std::make_unique<PinoraServerProcess>(options))
{
    // Each failure returns at once, so later members stay null; pinloom() may then return null,
    // and mainContext() guards against the missing store.
    if (!m_server->isRunning()) {
        m_failure = QStringLiteral("The local service did not start: ") + m_server->errorString();
        return;
    }
    m_defaults = std::make_unique<PNPUserDefaults>(m_directory.filePath(QStringLiteral("settings.ini")));
    // The custom site URL must be in the settings before the service context is built for site 2
    // (the custom site), so that it targets this server and not the default local address.
    m_defaults->setValue(PNPUserDefaults::customSiteUrlKey, m_server->baseUrl().toString());
    m_pinloom = std::make_unique<PNPinloom>(2, m_defaults.get(),
        QStringLiteral("com.pinora.pinloom.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    PNPinloom::setSharedPinloom(m_pinloom.get());
    m_pinloom->configureHttpClient();
    m_store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), m_directory.filePath(PNPModelRegistry::storeFileName()));
    QString error;
    if (!m_store->open(&error)) {
        m_failure = QStringLiteral("The store did not open: ") + error;
        return;
    }
    // The store becomes the default only after it has opened.
    PNPPersistentStore::setDefaultStore(m_store.get());
    // An empty username skips sign-in and leaves the service context without authorization.
    if (!username.isEmpty()) {
        m_token = m_server->logInDemo(username);
        if (m_token.isEmpty()) {
            m_failure = QStringLiteral("The demo member could not sign in");
            return;
        }
        m_pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(m_token));
    }
}

ServiceTestEnvironment::~ServiceTestEnvironment()
{
    // The service context is destroyed before the store. The default store is cleared only if it
    // is still this one, so a store installed by another environment is left in place.
    m_pinloom.reset();
    if (PNPPersistentStore::defaultStore() == m_store.get())
        PNPPersistentStore::setDefaultStore(nullptr);
    m_store.reset();
}

PNPinloom *ServiceTestEnvironment::pinloom() const
{
    return m_pinloom.get();
}

PNPManagedObjectContext *ServiceTestEnvironment::mainContext() const
{
    return m_store ? m_store->mainContext() : nullptr;
}

bool ServiceTestEnvironment::waitFor(const Recorder &recorder, int milliseconds)
{
    // qWaitFor processes events while it waits, so the callbacks delivered through the event loop
    // can run.
    return QTest::qWaitFor([&recorder] { return recorder->ended(); }, milliseconds);
}

PNPMember *ServiceTestEnvironment::authorizedMember()
{
    Recorder member;
    pinloom()->getAuthorizedMemberWithRequestor(
        &m_requestor, member.objectCompletion<PNPMember>(), member.error());
    // Exactly one completion is required; a timeout, an error or a second completion yields
    // nullptr.
    if (!waitFor(member) || member->completions != 1)
        return nullptr;
    return static_cast<PNPMember *>(member->first());
}

PNPBoard *ServiceTestEnvironment::loadBoard(const QString &name)
{
    PNPMember *member = authorizedMember();
    if (!member)
        return nullptr;
    Recorder boards;
    // The boards land in the store, where the named one is then looked up in the main context; the
    // first board with that name is used.
    pinloom()->getBoardsForMember(
        member, QStringLiteral("open,pinned"), &m_requestor, boards.completion(), boards.error());
    if (!waitFor(boards) || boards->completions != 1)
        return nullptr;
    PNPBoard *board = PNPBoard::findFirstByAttribute(QStringLiteral("name"), name, mainContext());
    if (!board)
        return nullptr;
    Recorder full;
    // Loading the full board fills the same stored object, so the pointer found before is the one
    // returned.
    pinloom()->getBoard(board, &m_requestor, full.objectCompletion<PNPBoard>(), full.error());
    if (!waitFor(full) || full->completions != 1)
        return nullptr;
    return board;
}
