/*
 * Maps the service layer's request method numbers to HTTP method names, which the route lookup
 * uses in its error message when a class has no path for a method.
 */
#pragma once

#include <QString>

// HTTP methods by the service layer's method numbers; Any (-1) matches every method.
enum class PNPRequestMethod : int { Any = -1, Get = 0, Post = 1, Put = 2, Delete = 3, Head = 4 };

inline QString requestMethodName(PNPRequestMethod method)
{
    switch (method) {
    case PNPRequestMethod::Get:
        return QStringLiteral("GET");
    case PNPRequestMethod::Post:
        return QStringLiteral("POST");
    case PNPRequestMethod::Put:
        return QStringLiteral("PUT");
    case PNPRequestMethod::Delete:
        return QStringLiteral("DELETE");
    case PNPRequestMethod::Head:
        return QStringLiteral("HEAD");
    case PNPRequestMethod::Any:
        break;
    }
    // Any, and any number outside the named enumerators, falls through the switch to "ANY".
    return QStringLiteral("ANY");
}
