#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class PNPManagedObject;

// One observed change of one property of one object, delivered after a save or a merge (and, when asked
// for, once before it as a prior notice).
struct PNPObjectChange {
    enum class Kind { Setting, Insertion, Removal, Replacement };

    PNPManagedObject *object = nullptr;
    QString key;
    Kind kind = Kind::Setting;
    bool isPrior = false;
    // Attributes: the values; to-one relationships: PNPManagedObject* (or invalid for none).
    QVariant oldValue;
    QVariant newValue;
    // To-many relationships: the objects removed and the objects added.
    QList<PNPManagedObject *> oldObjects;
    QList<PNPManagedObject *> newObjects;
};

using PNPObservationCallback = std::function<void(const PNPObjectChange &)>;

// The objects a save or a merge touched, as the did-save notice carries them.
struct PNPSaveNotification {
    QList<PNPManagedObject *> inserted;
    QList<PNPManagedObject *> updated;
    QList<PNPManagedObject *> deleted;
};
