#pragma once

#include "PNPRequestMethod.h"

#include <QString>

#include <functional>

class PNPManagedObject;

// The paths of requests that create, change or delete an object, from a table of path patterns per class
// and method. A pattern segment ":key.path" is replaced by the value at that key path of the object,
// percent-escaped so that it stays one segment; text after "?" is the query.
class PNPRoutes {
public:
    // The path (with its query, if the route has one) for the object and method: the routes of the object's
    // own class, else of the first class in the table it is a kind of; the route of the method, else the
    // route for any method. Throws PNPInternalInconsistencyException ("Unable to find a routable path for
    // object of type '%@' for HTTP Method '%@'") when there is none: a programming error.
    static QString pathForObject(const PNPManagedObject *object, PNPRequestMethod method);

    // The same for a plain value object (PNPLabel), whose key paths are read through `valueForKeyPath`.
    static QString pathForClass(const QString &className, PNPRequestMethod method,
        const std::function<QString(const QString &keyPath)> &valueForKeyPath);
};
