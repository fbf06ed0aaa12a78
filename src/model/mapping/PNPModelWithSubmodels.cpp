/*
 * Wraps a board, card or member as the owner of a paged history of actions: a board's or card's
 * actions, or a member's notifications. The constructor picks the kind once, together with the two
 * date attributes that bound the part of the history already held. That kind then decides which
 * relationship addSubmodels fills and which predicate contiguousSubmodels fetches with. Any other
 * object, or null, throws.
 */
#include "PNPModelWithSubmodels.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPMember.h"

using namespace Qt::StringLiterals;

PNPModelWithSubmodels::PNPModelWithSubmodels(PNPManagedObject *model)
    : m_model(model)
{
    // isKindOf also accepts sub-entities, and the first matching check wins. A null model falls
    // through to the exception, whose message then names "Nothing".
    if (model && model->entity().isKindOf(&PNPBoard::entityDescription())) {
        m_kind = Kind::Board;
        m_newestKey = PNPBoard::dateNewestActionKey;
        m_oldestKey = PNPBoard::dateOldestActionKey;
    } else if (model && model->entity().isKindOf(&PNPCard::entityDescription())) {
        m_kind = Kind::Card;
        m_newestKey = PNPCard::dateNewestActionKey;
        m_oldestKey = PNPCard::dateOldestActionKey;
    } else if (model && model->entity().isKindOf(&PNPMember::entityDescription())) {
        m_kind = Kind::Member;
        m_newestKey = PNPMember::dateNewestNotificationKey;
        m_oldestKey = PNPMember::dateOldestNotificationKey;
    } else {
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1 has no paged history").arg(model ? model->entity().name : u"Nothing"_s));
    }
}

QDateTime PNPModelWithSubmodels::dateNewestSubmodel() const
{
    return m_model->value(m_newestKey).toDateTime();
}

void PNPModelWithSubmodels::setDateNewestSubmodel(const QDateTime &date)
{
    // An invalid date stores an invalid QVariant, which clears the bound instead of saving a bad
    // date.
    m_model->setValue(m_newestKey, date.isValid() ? QVariant(date) : QVariant());
}

QDateTime PNPModelWithSubmodels::dateOldestSubmodel() const
{
    return m_model->value(m_oldestKey).toDateTime();
}

void PNPModelWithSubmodels::setDateOldestSubmodel(const QDateTime &date)
{
    m_model->setValue(m_oldestKey, date.isValid() ? QVariant(date) : QVariant());
}

void PNPModelWithSubmodels::addSubmodels(const QList<PNPAction *> &actions)
{
    for (PNPAction *action : actions) {
        // m_kind was chosen from the model's entity, so each static_cast matches the entity that
        // was checked.
        switch (m_kind) {
        case Kind::Board:
            static_cast<PNPBoard *>(m_model)->addActionsObject(action);
            break;
        case Kind::Card:
            static_cast<PNPCard *>(m_model)->addActionsObject(action);
            break;
        case Kind::Member:
            static_cast<PNPMember *>(m_model)->addNotificationsObject(action);
            break;
        }
    }
}

QList<PNPAction *> PNPModelWithSubmodels::contiguousSubmodels() const
{
    const QDateTime newest = dateNewestSubmodel();
    const QDateTime oldest = dateOldestSubmodel();
    // If either bound is unset, no contiguous range is known, and nothing is fetched.
    if (!newest.isValid() || !oldest.isValid())
        return {};
    // Both ends are inclusive. With oldest at 10:00 and newest at 12:00, actions at exactly 10:00
    // and 12:00 are included.
    const PNPPredicate inRange
        = PNPPredicate::greaterOrEqual(u"date"_s, oldest) && PNPPredicate::lessOrEqual(u"date"_s, newest);
    PNPPredicate owner;
    switch (m_kind) {
    case Kind::Board:
        // The owner's actions are matched by the flattened boardId equal to its identifier.
        // Actions with a memberNotified value are excluded, which keeps notifications out of a
        // board's history.
        owner = PNPPredicate::equal(u"boardId"_s, m_model->uniqueIdentifier())
            && PNPPredicate::equal(u"memberNotified"_s, QVariant());
        break;
    case Kind::Card:
        owner = PNPPredicate::equal(u"cardId"_s, m_model->uniqueIdentifier())
            && PNPPredicate::equal(u"memberNotified"_s, QVariant());
        break;
    case Kind::Member:
        // A member's history is matched by the memberNotified relationship pointing at the member
        // object itself.
        owner = PNPPredicate::equal(u"memberNotified"_s, QVariant::fromValue(m_model));
        break;
    }
    // The fetch runs in the model's own context and sorts on date.
    return PNPAction::findAll(owner && inRange, { { u"date"_s, false } }, m_model->managedObjectContext());
}

bool PNPModelWithSubmodels::save()
{
    // The dates and the added actions live on the model, so saving the model stores them together.
    return m_model->save();
}
