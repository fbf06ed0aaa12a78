#include "PNPKeychainItemWrapper.h"

#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QLoggingCategory>

#include <qt6keychain/keychain.h>

#include <functional>

Q_LOGGING_CATEGORY(lcKeychain, "pinloom.keychain")

namespace {
const QString itemKey = QStringLiteral("item");

// The writes and deletions of each item, carried out one at a time in the order asked for.
struct JobQueue {
    QList<QKeychain::Job *> waiting;
    bool running = false;
};
QHash<QString, JobQueue> &queues()
{
    static QHash<QString, JobQueue> byIdentifier;
    return byIdentifier;
}

void startNext(const QString &identifier)
{
    JobQueue &queue = queues()[identifier];
    if (queue.running || queue.waiting.isEmpty())
        return;
    queue.running = true;
    QKeychain::Job *job = queue.waiting.takeFirst();
    QObject::connect(job, &QKeychain::Job::finished, [identifier] {
        queues()[identifier].running = false;
        startNext(identifier);
    });
    job->start();
}

// Queues a job (which deletes itself when finished); `done` runs with it when it finishes.
void enqueue(const QString &identifier, QKeychain::Job *job, std::function<void(QKeychain::Job *)> done)
{
    job->setKey(itemKey);
    QObject::connect(job, &QKeychain::Job::finished,
        [done = std::move(done)](QKeychain::Job *finished) { done(finished); });
    queues()[identifier].waiting.append(job);
    startNext(identifier);
}

// Lets the item's queued writes finish (only reads and the end of a wrapper wait like this).
void waitForWrites(const QString &identifier)
{
    while (queues().value(identifier).running || !queues().value(identifier).waiting.isEmpty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}
} // namespace

PNPKeychainItemWrapper::PNPKeychainItemWrapper(const QString &identifier)
    : m_identifier(identifier)
{
    read();
}

PNPKeychainItemWrapper::~PNPKeychainItemWrapper()
{
    waitForWrites(m_identifier);
}

void PNPKeychainItemWrapper::read()
{
    waitForWrites(m_identifier);
    QKeychain::ReadPasswordJob job(m_identifier);
    job.setAutoDelete(false);
    job.setKey(itemKey);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() == QKeychain::EntryNotFound)
        return;
    if (job.error() != QKeychain::NoError) {
        *m_available = false;
        qCWarning(lcKeychain,
            "The secure store is unavailable (%s); the sign-in is kept in memory for this run only",
            qUtf8Printable(job.errorString()));
        return;
    }
    const QCborMap item = QCborValue::fromCbor(job.binaryData()).toMap();
    m_account = item.value(QStringLiteral("account")).toString();
    m_label = item.value(QStringLiteral("label")).toString();
    m_description = item.value(QStringLiteral("description")).toString();
    m_secret = item.value(QStringLiteral("data")).toString();
}

void PNPKeychainItemWrapper::write()
{
    if (!*m_available)
        return;
    QCborMap item;
    item.insert(QStringLiteral("account"), m_account);
    item.insert(QStringLiteral("label"), m_label);
    item.insert(QStringLiteral("description"), m_description);
    item.insert(QStringLiteral("data"), m_secret);
    auto *job = new QKeychain::WritePasswordJob(m_identifier);
    job->setBinaryData(item.toCborValue().toCbor());
    enqueue(m_identifier, job, [available = m_available](QKeychain::Job *finished) {
        if (finished->error() == QKeychain::NoError)
            return;
        *available = false;
        qCWarning(lcKeychain,
            "Couldn't write to the secure store (%s); the sign-in is kept in memory for this run only",
            qUtf8Printable(finished->errorString()));
    });
}

void PNPKeychainItemWrapper::setAccount(const QString &account)
{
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
    if (*m_available) {
        enqueue(m_identifier, new QKeychain::DeletePasswordJob(m_identifier), [](QKeychain::Job *finished) {
            if (finished->error() != QKeychain::NoError && finished->error() != QKeychain::EntryNotFound)
                qCWarning(lcKeychain, "Couldn't delete the secure store item: %s",
                    qUtf8Printable(finished->errorString()));
        });
    }
    m_account = m_label = m_description = m_secret = QString();
}
