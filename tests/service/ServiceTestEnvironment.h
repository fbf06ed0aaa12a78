#pragma once

#include "PNPError.h"
#include "PNPServiceCallbacks.h"
#include "PinoraServerProcess.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class PNPinloom;
class PNPManagedObjectContext;
class PNPPersistentStore;
class PNPUserDefaults;

// What one request's callbacks reported, as a test reads it afterwards.
struct RecordedOutcome {
    int completions = 0;
    int errors = 0;
    QList<PNPManagedObject *> objects; // the result of a completion (or the typed object alone)
    PNPError error;
    // The request as the error callback saw it.
    QString method;
    int methodNumber = -2;
    QUrl url;
    int status = 0;
    QString body;
    QList<float> progress;

    bool ended() const { return completions + errors > 0; }
    PNPManagedObject *first() const { return objects.isEmpty() ? nullptr : objects.first(); }
};

// Callbacks that record into a shared outcome (so they stay valid however long the request lives).
class Recorder {
public:
    Recorder()
        : m_outcome(std::make_shared<RecordedOutcome>())
    {
    }
    const RecordedOutcome &outcome() const { return *m_outcome; }
    const RecordedOutcome *operator->() const { return m_outcome.get(); }

    PNPCompletionBlock completion() const;
    PNPEmptyCompletionBlock emptyCompletion() const;
    template <class T> PNPObjectCompletionBlock<T> objectCompletion() const
    {
        return [outcome = m_outcome](T *object) {
            ++outcome->completions;
            outcome->objects = { object };
        };
    }
    PNPErrorBlock error() const;
    PNPPercentCompleteBlock progress() const;

private:
    std::shared_ptr<RecordedOutcome> m_outcome;
};

// A screen-like requestor: an object that asks for data and may go away.
class Requestor : public QObject {
    Q_OBJECT
};

// The service layer as the application sets it up at launch (service context for the custom site, HTTP
// layer, store in a temporary folder), pointed at a private local service started for the test, with a demo
// member's token as its authorization (the keychain is not involved).
class ServiceTestEnvironment {
public:
    explicit ServiceTestEnvironment(
        const QString &username = QStringLiteral("alice"), const PinoraServerProcess::Options &options = {});
    ~ServiceTestEnvironment();

    // Empty when everything started; else why not.
    QString failure() const { return m_failure; }
    PinoraServerProcess &server() { return *m_server; }
    PNPinloom *pinloom() const;
    PNPManagedObjectContext *mainContext() const;
    QString token() const { return m_token; }
    // Waits (up to the given time) for the outcome; false when it did not arrive.
    static bool waitFor(const Recorder &recorder, int milliseconds = 20000);
    // Loads the signed-in member and his open boards, then the named board in full; nullptr on failure.
    PNPBoard *loadBoard(const QString &name);
    PNPMember *authorizedMember();

private:
    std::unique_ptr<PinoraServerProcess> m_server;
    QTemporaryDir m_directory;
    std::unique_ptr<PNPUserDefaults> m_defaults;
    std::unique_ptr<PNPPersistentStore> m_store;
    std::unique_ptr<PNPinloom> m_pinloom;
    QString m_token;
    QString m_failure;
    Requestor m_requestor;
};
