#pragma once

#include "PNPEntities.h"

#include <QList>

#include <functional>

class PNPError;
class PNPManagedObject;
class PNPRequest;

// The callbacks every operation of the service context takes. Exactly one of completion and error runs,
// once, on the main thread, after the answer was mapped and merged into the main context.

// The mapped objects in the order of the answer; empty for requests whose answer is not mapped.
using PNPCompletionBlock = std::function<void(const QList<PNPManagedObject *> &result)>;
// The request (method, method number, URL, and its response with status and body text; valid during the
// call only) and the error. Required by every operation.
using PNPErrorBlock = std::function<void(PNPRequest *request, const PNPError &error)>;
// The fraction of an upload's body sent so far, 0.0 to 1.0.
using PNPPercentCompleteBlock = std::function<void(float percentComplete)>;
// Operations whose answer is not mapped complete with no result.
using PNPEmptyCompletionBlock = std::function<void()>;

// Typed completions: the first mapped object when it is of that class, else nullptr.
template <class T> using PNPObjectCompletionBlock = std::function<void(T *object)>;
using PNPBoardCompletionBlock = PNPObjectCompletionBlock<PNPBoard>;
using PNPListCompletionBlock = PNPObjectCompletionBlock<PNPList>;
using PNPCardCompletionBlock = PNPObjectCompletionBlock<PNPCard>;
using PNPMemberCompletionBlock = PNPObjectCompletionBlock<PNPMember>;
using PNPActionCompletionBlock = PNPObjectCompletionBlock<PNPAction>;
using PNPChecklistCompletionBlock = PNPObjectCompletionBlock<PNPChecklist>;
using PNPChecklistItemCompletionBlock = PNPObjectCompletionBlock<PNPChecklistItem>;
using PNPOrganizationCompletionBlock = PNPObjectCompletionBlock<PNPOrganization>;

// What the request layer keeps for one outstanding request.
struct PNPResponseHandler {
    PNPCompletionBlock completionBlock; // may be empty for mapped requests
    PNPPercentCompleteBlock percentCompleteBlock; // may be empty
    PNPErrorBlock errorBlock;
    const void *requestor = nullptr; // identity only: never dereferenced
    bool blocking = false;

    static PNPResponseHandler responseHandlerWithRequestor(const void *requestor,
        PNPCompletionBlock completion, PNPPercentCompleteBlock percentComplete, PNPErrorBlock error,
        bool blocking)
    {
        return { std::move(completion), std::move(percentComplete), std::move(error), requestor, blocking };
    }
};
