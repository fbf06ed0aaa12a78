#include "PNPKeychainItemWrapper.h"

#include <QCborMap>
#include <QCborValue>
#include <QEventLoop>
#include <QLoggingCategory>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcKeychain, "pinloom.keychain")

namespace {
const QString itemKey = QStringLiteral("item");

// Runs a keychain job to its end; qtkeychain reports asynchronously, the wrapper answers at once.
void runToCompletion(QKeychain::Job *job)
{
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

PNPKeychainItemWrapper::PNPKeychainItemWrapper(const QString &identifier) : m_identifier(identifier)
{
    read();
}

void PNPKeychainItemWrapper::read()
{
    QKeychain::ReadPasswordJob job(m_identifier);
    job.setAutoDelete(false);
    job.setKey(itemKey);
    runToCompletion(&job);
    if (job.error() == QKeychain::EntryNotFound)
        return;
    if (job.error() != QKeychain::NoError) {
        m_available = false;
        qCWarning(lcKeychain, "The secure store is unavailable (%s); the sign-in is kept in memory for this run only",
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
    if (!m_available)
        return;
    QCborMap item;
    item.insert(QStringLiteral("account"), m_account);
    item.insert(QStringLiteral("label"), m_label);
    item.insert(QStringLiteral("description"), m_description);
    item.insert(QStringLiteral("data"), m_secret);
    QKeychain::WritePasswordJob job(m_identifier);
    job.setAutoDelete(false);
    job.setKey(itemKey);
    job.setBinaryData(item.toCborValue().toCbor());
    runToCompletion(&job);
    if (job.error() != QKeychain::NoError) {
        m_available = false;
        qCWarning(lcKeychain, "Couldn't write to the secure store (%s); the sign-in is kept in memory for this run only",
                  qUtf8Printable(job.errorString()));
    }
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
    if (m_available) {
        QKeychain::DeletePasswordJob job(m_identifier);
        job.setAutoDelete(false);
        job.setKey(itemKey);
        runToCompletion(&job);
        if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
            qCWarning(lcKeychain, "Couldn't delete the secure store item: %s", qUtf8Printable(job.errorString()));
    }
    m_account = m_label = m_description = m_secret = QString();
}
