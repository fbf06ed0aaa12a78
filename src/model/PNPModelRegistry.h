#pragma once

#include "PNPAction.h"
#include "PNPAttachment.h"
#include "PNPAttachmentPreview.h"
#include "PNPBoard.h"
#include "PNPBoardLabels.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPreferences.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPList.h"
#include "PNPLocalCard.h"
#include "PNPLocalComment.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPOrganizationMembership.h"

// The model of the client's store: every entity, described once, on first use.
class PNPModelRegistry {
public:
    static const PNPModel &model();
    // The file name of the store in the application's data folder.
    static QString storeFileName() { return QStringLiteral("PNPinloomData.sqlite"); }

private:
    template <class T>
    static PNPEntityBuilder add(PNPModel &model, const QString &superEntity = {})
    {
        PNPEntityDescription &entity = model.addEntity(T::entityName(), superEntity, [] { return new T; });
        PNPEntityBuilder builder(entity);
        T::describe(builder);
        return builder;
    }
};
