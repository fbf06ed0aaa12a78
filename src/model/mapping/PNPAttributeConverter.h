#pragma once

#include "PNPAttributeValue.h"
#include "PNPEntityDescription.h"
#include "PNPJSONValue.h"

// Turns a JSON value into the stored form of an attribute type. JSON null gives no value; a value of a
// kind the type cannot hold (an object where a string is expected) is not convertible.
class PNPAttributeConverter {
public:
    struct Result {
        // The canonical value, or none; text may still point into the JSON document (see owned()).
        PNPAttributeValue value;
        bool convertible = true;
    };
    static Result convert(PNPJSONValue json, PNPAttributeType type);

    // A short name of the JSON value's kind, for problem reports ("an object", "a string", ...).
    static QString kindName(PNPJSONValue json);
};
