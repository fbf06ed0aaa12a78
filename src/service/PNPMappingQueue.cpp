/*
 * Runs mapping jobs on one worker thread. map() posts each job to a worker object living there, so
 * jobs run one after another in the order they were posted, and each result is posted back to the
 * queue's own thread. The worker has no parent and is deleted when the thread finishes, which the
 * destructor waits for.
 */
#include "PNPMappingQueue.h"

#include "PNPManagedObjectContext.h"
#include "PNPMappingOutcome.h"
#include "PNPResponseMapper.h"

#include <exception>

PNPMappingQueue::PNPMappingQueue(QObject *parent)
    : QObject(parent)
    , m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("pinloom-mapping"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

PNPMappingQueue::~PNPMappingQueue()
{
    m_thread.quit();
    m_thread.wait();
}

void PNPMappingQueue::map(const QByteArray &body, const PNPObjectMapping &mapping, qint64 targetObjectId,
    QObject *receiver, std::function<void(const PNPMappingOutcome &)> done)
{
    QMetaObject::invokeMethod(
        m_worker,
        [this, body, &mapping, targetObjectId, receiver = QPointer<QObject>(receiver),
            done = std::move(done)]() mutable {
            PNPMappingOutcome outcome;
            try {
                outcome = PNPResponseMapper::mapResponse(body, mapping, targetObjectId);
            } catch (const std::exception &exception) {
                PNPManagedObjectContext::current()->reset(); // drop whatever this body had changed so far
                // Any partial outcome is discarded so that only the error is reported.
                outcome = {};
                outcome.error = PNPMappingOutcome::Error::StoreFailure;
                outcome.errorMessage = QString::fromUtf8(exception.what());
            }
            // With this as context, the callback runs on the queue's thread. The receiver QPointer
            // is checked there, so a request deleted while its body was being mapped gets no call.
            QMetaObject::invokeMethod(
                this,
                [receiver = std::move(receiver), done = std::move(done), outcome = std::move(outcome)] {
                    if (receiver)
                        done(outcome);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
