#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// Four preference strings the model keeps; nothing reads or writes them.
#define PNP_BOARDPREFERENCES_ATTRIBUTES(A) \
    A(String, comments, Comments) A(String, invitations, Invitations) A(String, permissionLevel, PermissionLevel) \
    A(String, voting, Voting)

#define PNP_BOARDPREFERENCES_RELATIONSHIPS(R) \
    

class PNPBoardPreferences : public PNPManagedObject {
    PNP_ENTITY(PNPBoardPreferences, PNPManagedObject, PNP_BOARDPREFERENCES_ATTRIBUTES, PNP_BOARDPREFERENCES_RELATIONSHIPS)
};
