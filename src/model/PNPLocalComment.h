#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A comment written on this device, waiting to be delivered to the service. `idempotencyKey` is given by
// the offline queue before the first delivery and sent with every one.
#define PNP_LOCALCOMMENT_ATTRIBUTES(A) \
    A(String, text, Text) A(Date, dateCreated, DateCreated) A(Integer, state, State) A(String, error, Error) \
    A(String, idempotencyKey, IdempotencyKey)

#define PNP_LOCALCOMMENT_RELATIONSHIPS(R) \
    R(ToOne, card, Card, PNPCard, localComments) R(ToOne, action, Action, PNPAction, localComment)

class PNPLocalComment : public PNPManagedObject {
    PNP_ENTITY(PNPLocalComment, PNPManagedObject, PNP_LOCALCOMMENT_ATTRIBUTES, PNP_LOCALCOMMENT_RELATIONSHIPS)
};
