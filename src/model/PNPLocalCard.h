#pragma once

#include "PNPEntities.h"
#include "PNPCard.h"

// A card made on this device and not yet known to the service; a kind of card for every query over cards.
// `idempotencyKey` is given by the offline queue before the first delivery and sent with every one.
#define PNP_LOCALCARD_ATTRIBUTES(A) \
    A(Date, dateCreated, DateCreated) A(String, error, Error) A(String, idempotencyKey, IdempotencyKey)

#define PNP_LOCALCARD_RELATIONSHIPS(R) 

class PNPLocalCard : public PNPCard {
    PNP_ENTITY(PNPLocalCard, PNPCard, PNP_LOCALCARD_ATTRIBUTES, PNP_LOCALCARD_RELATIONSHIPS)
};
