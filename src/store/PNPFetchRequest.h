#pragma once

#include "PNPPredicate.h"

#include <QList>
#include <QString>

struct PNPEntityDescription;

struct PNPSortDescriptor {
    QString key;
    bool ascending = true;
};

// Which objects of an entity (sub-entities included) to fetch, in which order, and how many at most.
struct PNPFetchRequest {
    const PNPEntityDescription *entity = nullptr;
    PNPPredicate predicate;
    QList<PNPSortDescriptor> sortDescriptors;
    int fetchLimit = -1;
};
