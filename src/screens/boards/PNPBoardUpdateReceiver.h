#pragma once

#include "PNPBoardDeltaChecks.h"
#include "PNPEntities.h"

#include <QPointer>
#include <QVariantMap>

class PNPJSONDocument;
class PNPJSONValue;
class PNPManagedObject;
class PNPManagedObjectContext;
struct PNPEntityDescription;

// What the shown board makes of each stored change; every call comes after the change was mapped into the
// store and before it is saved (a card about to be deleted is still there).
class PNPBoardUpdateReceiverDelegate {
public:
    virtual ~PNPBoardUpdateReceiverDelegate() = default;
    // A card changed: made (`isNew`, also when it came from another board), moved, archived or unarchived.
    virtual void reloadCard(
        PNPCard *card, bool isNew, bool wasArchived, double previousPos, PNPList *previousList)
        = 0;
    // The card is deleted once this returns: its tile and any screen showing it go first.
    virtual void willDeleteCard(PNPCard *card) = 0;
    // An action of the shown board: new, or changed (its cached comment text is already dropped).
    virtual void receivedAction(PNPAction *action, bool isNew) = 0;
    virtual void reloadList(PNPList *list, bool isNew, double previousPos, bool wasArchived) = 0;
    // The shown board's own values changed (archived, visibility, members, name).
    virtual void boardChanged() = 0;
};

// Applies the board update socket's messages ({"notify":{"event","typeName","deltas"}}) to the store: each
// delta is mapped with the same mapping as the service's answers onto the stored object with its
// identifier ("id", else "_id") or a new one, then saved. Deltas that cannot be mapped are logged and
// skipped; messages of any other shape change nothing. So are, with a log line, a message not after the last
// one applied (by its update index), deltas of another board (stale messages of a board shown before), of
// an unknown card, and deltas with a field of the wrong type. Main thread.
class PNPBoardUpdateReceiver {
public:
    // `board` is the shown board; without a delegate only the store follows.
    explicit PNPBoardUpdateReceiver(PNPBoard *board, PNPBoardUpdateReceiverDelegate *delegate = nullptr);

    void receivedMessage(const PNPJSONDocument &message);

    void receivedCardUpdates(PNPJSONValue deltas);
    void receivedCardDeletes(PNPJSONValue deltas);
    void receivedActionUpdates(PNPJSONValue deltas);
    void receivedListUpdates(PNPJSONValue deltas);
    void receivedBoardUpdates(PNPJSONValue deltas);
    void receivedMemberUpdates(PNPJSONValue deltas);
    void receivedChecklistUpdates(PNPJSONValue deltas);
    void receivedChecklistDeletes(PNPJSONValue deltas);

    // The identifier of a delta: its "id", else its "_id"; empty when it has neither as text.
    static QString identifierOfDelta(PNPJSONValue delta);

private:
    // Whether the delta is an object with an identifier and rightly typed fields; logged when not.
    bool accepts(PNPJSONValue delta, PNPBoardDeltaChecks::Kind kind, const char *what);
    void ignore(const char *what, const QString &reason, PNPJSONValue delta);
    // Maps the delta (or, when `changed` is given, that rewritten copy of it) onto `target`, or onto the
    // object its identifier names or a new one; null and a log line ("<what> mapping error: …") on failure.
    PNPManagedObject *map(const PNPEntityDescription &entity, PNPJSONValue delta, PNPManagedObject *target,
        const char *what, const QVariantMap *changed = nullptr);
    PNPManagedObjectContext *context() const;

    PNPBoard *m_board;
    PNPBoardUpdateReceiverDelegate *m_delegate;
    qint64 m_lastUpdateIndex = 0;
};
