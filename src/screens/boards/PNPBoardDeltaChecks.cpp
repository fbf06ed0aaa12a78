/*
 * Checks a socket delta against a fixed table of expected JSON types for each entity kind and
 * reports the first present field whose type differs. Fields absent from the delta pass. A null
 * value fails, since no table entry expects Null.
 */
#include "PNPBoardDeltaChecks.h"

#include <span>

namespace PNPBoardDeltaChecks {

namespace {

using Type = PNPJSONValue::Type;

// One expected field: its JSON key and the only type accepted when it is present.
struct Field {
    const char *key;
    Type type;
};

// "closed", "pos" and the identifiers that place an object are never null: null would clear them.
constexpr Field cardFields[] = { { "idList", Type::String }, { "idBoard", Type::String },
    { "pos", Type::Number }, { "closed", Type::Boolean }, { "name", Type::String },
    { "idMembers", Type::Array }, { "labels", Type::Array }, { "badges", Type::Object } };
constexpr Field listFields[] = { { "idBoard", Type::String }, { "pos", Type::Number },
    { "closed", Type::Boolean }, { "name", Type::String } };
constexpr Field boardFields[] = { { "name", Type::String }, { "closed", Type::Boolean },
    { "prefs", Type::Object }, { "memberships", Type::Array }, { "members", Type::Array } };
constexpr Field actionFields[] = { { "type", Type::String }, { "data", Type::Object },
    { "date", Type::String }, { "idMemberCreator", Type::String } };
constexpr Field memberFields[]
    = { { "fullName", Type::String }, { "username", Type::String }, { "initials", Type::String } };
constexpr Field checklistFields[] = { { "idCard", Type::String }, { "name", Type::String },
    { "pos", Type::Number }, { "checkItems", Type::Array } };

std::span<const Field> fieldsOf(Kind kind)
{
    switch (kind) {
    case Kind::Card:
        return cardFields;
    case Kind::List:
        return listFields;
    case Kind::Board:
        return boardFields;
    case Kind::Action:
        return actionFields;
    case Kind::Member:
        return memberFields;
    case Kind::Checklist:
        return checklistFields;
    }
    // Reached only for a value outside the enum; the empty span makes every delta pass.
    return {};
}

const char *typeName(Type type)
{
    switch (type) {
    case Type::Boolean:
        return "a boolean";
    case Type::Number:
        return "a number";
    case Type::String:
        return "a string";
    case Type::Array:
        return "an array";
    case Type::Object:
        return "an object";
    case Type::Missing:
    case Type::Null:
        break;
    }
    // Missing and Null never appear in the tables, so this wording is only a fallback.
    return "a value";
}

} // namespace

QString wronglyTypedField(PNPJSONValue delta, Kind kind)
{
    // Table order decides the report: a card with both a bad idList and a bad pos gets "idList is
    // not a string".
    for (const Field &field : fieldsOf(kind)) {
        const PNPJSONValue value = delta[field.key];
        // Example: {"pos": "3"} for a list gives "pos is not a number", and so does "pos": null.
        if (!value.isMissing() && value.type() != field.type)
            return QStringLiteral("%1 is not %2")
                .arg(QLatin1StringView(field.key), QLatin1StringView(typeName(field.type)));
    }
    return {};
}

} // namespace PNPBoardDeltaChecks
