#include "PNPTextResources.h"

#include <QtGlobal>

// Outside any namespace: Q_INIT_RESOURCE names a global function.
void pnpInitTextResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(text);
        return true;
    }();
    Q_UNUSED(registered);
}
