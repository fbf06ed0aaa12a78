#pragma once

#include "PNPPersistentStore.h"

// A pointer to an object of the default store that reads as null once the store was emptied and made
// again (a log-out, clearing the cached data), so that whatever outlives the store never touches an object
// of the old one. Main thread only, like the objects it points to.
template <class Entity> class PNPStoreReference {
public:
    PNPStoreReference(Entity *object = nullptr) // NOLINT(google-explicit-constructor): stands in for a pointer
        : m_object(object)
        , m_generation(currentGeneration())
    {
    }

    Entity *get() const { return m_generation == currentGeneration() ? m_object : nullptr; }
    operator Entity *() const { return get(); } // NOLINT(google-explicit-constructor)
    Entity *operator->() const { return get(); }

private:
    static int currentGeneration()
    {
        const PNPPersistentStore *store = PNPPersistentStore::defaultStore();
        return store ? store->generation() : 0;
    }

    Entity *m_object;
    int m_generation;
};
