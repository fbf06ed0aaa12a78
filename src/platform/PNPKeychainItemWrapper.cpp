/*
 * Keeps one secure-store item per wrapper in step with the store through qtkeychain jobs, all run
 * on a single worker thread in the order they were asked for. Each wrapper reads on construction,
 * either taking a read started ahead or starting its own, and blocks on the result. Setters encode
 * the four string fields as a CBOR map and queue a write without waiting. Per-item futures of the
 * last write or deletion let a destructor wait for its own. A shared availability flag, cleared by
 * a failing read or write, stops later writes for the wrapper.
 */
#include "PNPKeychainItemWrapper.h"

#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <functional>
#include <future>
#include <optional>

Q_LOGGING_CATEGORY(lcKeychain, "pinloom.keychain")

namespace {
// Every job uses this one key under the service its identifier names, so there is a single entry
// per identifier.
const QString itemKey = QStringLiteral("item");

struct JobResult {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data; // what a read found
};
using Outcome = std::function<void(const JobResult &)>;

// Every job runs on one thread of keychain work, so that a read goes on while the main thread works
// (qtkeychain's jobs all belong to the thread that ran its first). The thread lasts as long as the
// application.
QObject *keychainThreadContext()
{
    // The lambda runs once, on first use, because a static local's initializer runs only once. The
    // context object lives on the worker thread, so invokeMethod on it queues each functor into
    // that thread's event loop in call order.
    static QObject *const context = [] {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("keychain"));
        thread->start();
        auto *object = new QObject;
        object->moveToThread(thread);
        // Once the thread has finished, the context object is deleted and the thread object is
        // scheduled for deletion.
        QObject::connect(thread, &QThread::finished, object, [object, thread] {
            delete object;
            thread->deleteLater();
        });
        // At application shutdown this asks the worker's loop to quit and waits until the thread
        // has ended, so no job is still running on it while the application goes away.
        qAddPostRoutine([] {
            QThread *thread = keychainThreadContext()->thread();
            thread->quit();
            thread->wait();
        });
        return object;
    }();
    return context;
}

// Runs the job `makeJob` makes on the keychain thread, after the jobs started before it; `outcome` then
// runs there too.
std::shared_future<JobResult> run(std::function<QKeychain::Job *()> makeJob, Outcome outcome = {})
{
    // The promise is shared between the queued functor and the finished handler. The shared future
    // lets both the caller and lastWrites hold the result and read it more than once.
    auto promise = std::make_shared<std::promise<JobResult>>();
    std::shared_future<JobResult> result = promise->get_future().share();
    QMetaObject::invokeMethod(
        keychainThreadContext(), [makeJob = std::move(makeJob), outcome = std::move(outcome), promise] {
            QKeychain::Job *job = makeJob(); // deletes itself when finished
            job->setKey(itemKey);
            QObject::connect(job, &QKeychain::Job::finished, [outcome, promise](QKeychain::Job *finished) {
                // Only a read job carries data; writes and deletions report an empty array.
                const auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished);
                const JobResult result { finished->error(), finished->errorString(),
                    read ? read->binaryData() : QByteArray() };
                if (outcome)
                    outcome(result);
                // This is set last, so a caller waiting on the future already sees any change the
                // outcome made, such as a cleared availability flag.
                promise->set_value(result);
            });
            job->start();
        });
    return result;
}

std::shared_future<JobResult> startRead(const QString &identifier)
{
    return run([identifier] { return new QKeychain::ReadPasswordJob(identifier); });
}

// The last write or deletion asked for, per item: the ones before it finished first.
QHash<QString, std::shared_future<JobResult>> &lastWrites()
{
    static QHash<QString, std::shared_future<JobResult>> byIdentifier;
    return byIdentifier;
}

// A read started before the wrapper that takes it, unless a write or deletion of the item came between.
struct ReadAhead {
    QString identifier;
    std::shared_future<JobResult> result;
};
std::optional<ReadAhead> &pendingReadAhead()
{
    static std::optional<ReadAhead> pending;
    return pending;
}

void startWrite(const QString &identifier, std::function<QKeychain::Job *()> makeJob, Outcome outcome)
{
    // A write or deletion makes a read started ahead stale, so that read is dropped and the next
    // wrapper reads again, queued behind this write.
    if (pendingReadAhead() && pendingReadAhead()->identifier == identifier)
        pendingReadAhead().reset();
    // This replaces any earlier entry. Jobs run in order, so waiting on the newest also covers the
    // ones before it.
    lastWrites().insert(identifier, run(std::move(makeJob), std::move(outcome)));
}

void waitForWrites(const QString &identifier)
{
    // An item never written in this run has no entry and nothing to wait for.
    if (const auto last = lastWrites().constFind(identifier); last != lastWrites().cend())
        last->wait();
}
} // namespace

PNPKeychainItemWrapper::PNPKeychainItemWrapper(const QString &identifier)
    : m_identifier(identifier)
{
    // Blocks the caller until the item's read has finished.
    read();
}

PNPKeychainItemWrapper::~PNPKeychainItemWrapper()
{
    // Waits for the newest write or deletion queued for this identifier, whichever wrapper asked
    // for it.
    waitForWrites(m_identifier);
}

void PNPKeychainItemWrapper::readAhead(const QString &identifier)
{
    // Only one read ahead is held: a second call replaces the first, and the first result is then
    // never taken.
    pendingReadAhead() = ReadAhead { identifier, startRead(identifier) };
}

void PNPKeychainItemWrapper::read()
{
    std::shared_future<JobResult> pending;
    // A read ahead is taken at most once. A wrapper for a different identifier leaves it in place
    // for a later one.
    if (pendingReadAhead() && pendingReadAhead()->identifier == m_identifier) {
        pending = pendingReadAhead()->result;
        pendingReadAhead().reset();
    } else {
        pending = startRead(m_identifier); // runs after the item's writes
    }
    // Waits here for the worker thread. The reference stays valid because the shared future in
    // `pending` keeps the shared state alive.
    const JobResult &found = pending.get();
    // An item never written leaves all four values as empty strings and keeps the store counted as
    // available.
    if (found.error == QKeychain::EntryNotFound)
        return;
    if (found.error != QKeychain::NoError) {
        *m_available = false;
        qCWarning(lcKeychain,
            "The secure store is unavailable (%s); the sign-in is kept in memory for this run only",
            qUtf8Printable(found.errorString));
        return;
    }
    // Missing keys, or data that isn't a CBOR map, read as empty strings.
    const QCborMap item = QCborValue::fromCbor(found.data).toMap();
    m_account = item.value(QStringLiteral("account")).toString();
    m_label = item.value(QStringLiteral("label")).toString();
    m_description = item.value(QStringLiteral("description")).toString();
    m_secret = item.value(QStringLiteral("data")).toString();
}

void PNPKeychainItemWrapper::write()
{
    // Once the store has failed, values stay in memory only.
    if (!*m_available)
        return;
    QCborMap item;
    item.insert(QStringLiteral("account"), m_account);
    item.insert(QStringLiteral("label"), m_label);
    item.insert(QStringLiteral("description"), m_description);
    item.insert(QStringLiteral("data"), m_secret);
    // The bytes are encoded on the calling thread, and the job captures them by value.
    const QByteArray data = item.toCborValue().toCbor();
    startWrite(
        m_identifier,
        [identifier = m_identifier, data] {
            auto *job = new QKeychain::WritePasswordJob(identifier);
            job->setBinaryData(data);
            return job;
        },
        [available = m_available](const JobResult &result) {
            if (result.error == QKeychain::NoError)
                return;
            *available = false;
            qCWarning(lcKeychain,
                "Couldn't write to the secure store (%s); the sign-in is kept in memory for this run only",
                qUtf8Printable(result.errorString));
        });
}

void PNPKeychainItemWrapper::setAccount(const QString &account)
{
    // Setting an equal value queues no write.
    if (account == m_account)
        return;
    m_account = account;
    write();
}

void PNPKeychainItemWrapper::setSecret(const QString &secret)
{
    if (secret == m_secret)
        return;
    m_secret = secret;
    write();
}

void PNPKeychainItemWrapper::resetKeychainItem()
{
    // With the store unavailable nothing is deleted, but the values held are cleared either way.
    if (*m_available) {
        startWrite(
            m_identifier,
            [identifier = m_identifier] { return new QKeychain::DeletePasswordJob(identifier); },
            [](const JobResult &result) {
                if (result.error != QKeychain::NoError && result.error != QKeychain::EntryNotFound)
                    qCWarning(lcKeychain, "Couldn't delete the secure store item: %s",
                        qUtf8Printable(result.errorString));
            });
    }
    // Label and description are emptied too, so a later setter writes an item whose other fields
    // are empty.
    m_account = m_label = m_description = m_secret = QString();
}
