/*
 * Keeps one process-wide pointer to the current context; shared throws when it is unset, and
 * current lets callers check first.
 */
#include "PNPScreenContext.h"

#include "PNPInternalInconsistencyException.h"

namespace {
PNPScreenContext *sharedContext = nullptr;
}

PNPScreenContext &PNPScreenContext::shared()
{
    if (!sharedContext)
        throw PNPInternalInconsistencyException(QStringLiteral("No screen context was set up"));
    return *sharedContext;
}

PNPScreenContext *PNPScreenContext::current()
{
    return sharedContext;
}

void PNPScreenContext::setShared(PNPScreenContext *context)
{
    // The pointer is not owned; whoever sets it must clear it before the context goes away.
    sharedContext = context;
}
