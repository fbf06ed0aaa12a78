#pragma once

#include "PNPManagedObject.h"

#include <QVariant>

// A stored object as the value of a to-one condition in a fetch predicate.
inline QVariant objectValue(const PNPManagedObject *object)
{
    return QVariant::fromValue(const_cast<PNPManagedObject *>(object));
}
