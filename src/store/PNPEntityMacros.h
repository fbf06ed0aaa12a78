/*
 * Turns the X-macro property lists of each entity class into the code around them. PNP_ENTITY,
 * placed in the class body, numbers the properties in an enum, declares typed getters and setters,
 * and adds static fetch helpers that work in a given context or in
 * PNPManagedObjectContext::current(). PNP_DEFINE_ENTITY, placed in the .cpp, defines the
 * relationship accessors, a describe() that hands each property to a PNPEntityBuilder, and
 * entityDescription(), which comes from the model registry. The key enum and describe() walk the
 * same lists in the same order, attributes before relationships. The four per-type tables map each
 * attribute type word to its C++ value type, its getter, its PNPAttributeType and its transformer
 * name, so a new attribute type needs one line in each table.
 */
#pragma once

// Entity classes list their properties once, as X-macros:
//   #define PNP_CARD_ATTRIBUTES(A) A(String, name, Name) A(Double, pos, Pos) ...
//   #define PNP_CARD_RELATIONSHIPS(R) R(ToOne, board, Board, PNPBoard, cards) ...
// and expand them with PNP_ENTITY (in the class body) and PNP_DEFINE_ENTITY (in the .cpp), which give the
// property index constants (`nameKey`), the typed accessors, the entity description and the fetch helpers.
// Attribute types: String, Boolean, Integer, Double, Date, Binary, List, AttributedText.

#include "PNPEntityDescription.h"
#include "PNPManagedObject.h"
#include "PNPManagedObjectContext.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// Value type that an attribute's getter returns and its setter takes; AttributedText is kept as a
// plain QVariant.
#define PNP_VALUE_String QString
#define PNP_VALUE_Boolean bool
#define PNP_VALUE_Integer qint64
#define PNP_VALUE_Double double
#define PNP_VALUE_Date QDateTime
#define PNP_VALUE_Binary QByteArray
#define PNP_VALUE_List QVariantList
#define PNP_VALUE_AttributedText QVariant

// Protected PNPManagedObject reader that each generated getter calls; Date, List and
// AttributedText go through value(), which converts the stored form to a QVariant, while the
// others read the attribute's own form.
#define PNP_GET_String stringValue
#define PNP_GET_Boolean boolValue
#define PNP_GET_Integer integerValue
#define PNP_GET_Double doubleValue
#define PNP_GET_Date dateValue
#define PNP_GET_Binary binaryValue
#define PNP_GET_List listValue
#define PNP_GET_AttributedText value

// Storage kind recorded in the entity description; AttributedText is stored as Transformable
// rather than as a kind of its own.
#define PNP_TYPE_String PNPAttributeType::String
#define PNP_TYPE_Boolean PNPAttributeType::Boolean
#define PNP_TYPE_Integer PNPAttributeType::Integer
#define PNP_TYPE_Double PNPAttributeType::Double
#define PNP_TYPE_Date PNPAttributeType::Date
#define PNP_TYPE_Binary PNPAttributeType::Binary
#define PNP_TYPE_List PNPAttributeType::List
#define PNP_TYPE_AttributedText PNPAttributeType::Transformable

// Transformer name passed to the builder with each attribute: a null QString for every type except
// AttributedText, the only one that names a transformer.
#define PNP_TRANSFORMER_String QString()
#define PNP_TRANSFORMER_Boolean QString()
#define PNP_TRANSFORMER_Integer QString()
#define PNP_TRANSFORMER_Double QString()
#define PNP_TRANSFORMER_Date QString()
#define PNP_TRANSFORMER_Binary QString()
#define PNP_TRANSFORMER_List QString()
#define PNP_TRANSFORMER_AttributedText QStringLiteral("NSAttributedStringValueTransformer")

// ---- in the class body ----
#define PNP_KEY_A(Type, name, Name) name##Key,
// Relationship keys follow the attribute keys in the same enum, so both kinds share one index
// space, used for m_values and for the entity's property list.
#define PNP_KEY_R(Kind, name, Name, Target, inverse) name##Key,

// The getter returns by value from the stored attribute; the setter wraps the value in a QVariant
// and calls setValue, which converts it to the attribute's kind and records a change only when the
// value differs.
#define PNP_DECLARE_A(Type, name, Name)                                                                       \
    PNP_VALUE_##Type name() const { return PNP_GET_##Type(name##Key); }                                      \
    void set##Name(const PNP_VALUE_##Type &value) { setValue(name##Key, QVariant::fromValue(value)); }

// Dispatches on Kind by token pasting, so Kind must be spelt exactly ToOne or ToMany; the inverse
// name is not needed for the declarations.
#define PNP_DECLARE_R(Kind, name, Name, Target, inverse) PNP_DECLARE_##Kind(name, Name, Target)
// Only declared here, with bodies in PNP_DEFINE_ToOne; the static_cast to Target there needs
// Target's full definition.
#define PNP_DECLARE_ToOne(name, Name, Target)                                                                 \
    Target *name() const;                                                                                      \
    void set##Name(Target *value);
// add and remove take one object and let the context keep the inverse side in step; set replaces
// the whole membership.
#define PNP_DECLARE_ToMany(name, Name, Target)                                                                \
    QList<Target *> name() const;                                                                              \
    void set##Name(const QList<Target *> &value);                                                              \
    void add##Name##Object(Target *value);                                                                     \
    void remove##Name##Object(Target *value);

// FirstKey_ = Base::PropertyCount - 1 makes the first key equal Base::PropertyCount. With
// PNPManagedObject as Base (PropertyCount 0) and attributes name and pos, the keys are nameKey 0
// and posKey 1, and PropertyCount is 2, where a subclass would continue. findFirst fetches with a
// limit of 1 and gives nullptr when nothing matches. The constructor is protected, with
// PNPModelRegistry as a friend. The macro ends on public:, so members written after it stay
// public.
#define PNP_ENTITY(Class, Base, ATTRIBUTES, RELATIONSHIPS)                                                    \
public:                                                                                                        \
    enum : int { FirstKey_ = Base::PropertyCount - 1, ATTRIBUTES(PNP_KEY_A) RELATIONSHIPS(PNP_KEY_R) PropertyCount }; \
    ATTRIBUTES(PNP_DECLARE_A)                                                                                  \
    RELATIONSHIPS(PNP_DECLARE_R)                                                                               \
    static QString entityName() { return QStringLiteral(#Class); }                                            \
    static const PNPEntityDescription &entityDescription();                                                    \
    static void describe(PNPEntityBuilder &builder);                                                           \
    /* Store operations in the given context, or the current thread's when none is given. */                   \
    static Class *insertNew(PNPManagedObjectContext *context = nullptr)                                        \
    {                                                                                                          \
        return (context ? context : PNPManagedObjectContext::current())->insert<Class>();                      \
    }                                                                                                          \
    static Class *findByIdentifier(const QString &identifier, PNPManagedObjectContext *context = nullptr)      \
    {                                                                                                          \
        return (context ? context : PNPManagedObjectContext::current())->objectWithIdentifier<Class>(identifier); \
    }                                                                                                          \
    static QList<Class *> findAll(const PNPPredicate &predicate = {}, const QList<PNPSortDescriptor> &sort = {}, \
                                  PNPManagedObjectContext *context = nullptr)                                  \
    {                                                                                                          \
        return (context ? context : PNPManagedObjectContext::current())->fetch<Class>(predicate, sort);        \
    }                                                                                                          \
    static Class *findFirst(const PNPPredicate &predicate, const QList<PNPSortDescriptor> &sort = {},          \
                            PNPManagedObjectContext *context = nullptr)                                        \
    {                                                                                                          \
        const QList<Class *> found = (context ? context : PNPManagedObjectContext::current())->fetch<Class>(predicate, sort, 1); \
        return found.isEmpty() ? nullptr : found.first();                                                      \
    }                                                                                                          \
    static Class *findFirstByAttribute(const QString &key, const QVariant &value,                              \
                                       PNPManagedObjectContext *context = nullptr)                             \
    {                                                                                                          \
        return findFirst(PNPPredicate::equal(key, value), {}, context);                                        \
    }                                                                                                          \
                                                                                                               \
protected:                                                                                                     \
    Class() = default;                                                                                         \
    friend class PNPModelRegistry;                                                                             \
                                                                                                               \
public:

// ---- in the .cpp ----
#define PNP_DESCRIBE_A(Type, name, Name)                                                                      \
    builder.attribute(QStringLiteral(#name), PNP_TYPE_##Type, PNP_TRANSFORMER_##Type);
// Property, target and inverse names all reach the builder as stringified tokens; only Target also
// appears in typed code, so the inverse name is checked by nothing at compile time.
#define PNP_DESCRIBE_R(Kind, name, Name, Target, inverse) PNP_DESCRIBE_##Kind(name, Target, inverse)
#define PNP_DESCRIBE_ToOne(name, Target, inverse)                                                             \
    builder.toOne(QStringLiteral(#name), QStringLiteral(#Target), QStringLiteral(#inverse));
#define PNP_DESCRIBE_ToMany(name, Target, inverse)                                                            \
    builder.toMany(QStringLiteral(#name), QStringLiteral(#Target), QStringLiteral(#inverse));

// This extra level of expansion lets PNP_CLASS be replaced by the class name before it is put in
// front of ::.
#define PNP_DEFINE_RELATIONSHIP(Class, Kind, name, Name, Target) PNP_DEFINE_##Kind(Class, name, Name, Target)
// The getter resolves the stored target id through the context and downcasts the result with
// static_cast; the setter goes through setToOne, which first checks that the index is a to-one
// relationship.
#define PNP_DEFINE_ToOne(Class, name, Name, Target)                                                           \
    Target *Class::name() const { return static_cast<Target *>(toOne(name##Key)); }                          \
    void Class::set##Name(Target *value) { setToOne(name##Key, value); }
// The getter returns only members that resolve and are not deleted, each cast to Target; add and
// remove ignore a null object.
#define PNP_DEFINE_ToMany(Class, name, Name, Target)                                                          \
    QList<Target *> Class::name() const { return typedToMany<Target>(name##Key); }                           \
    void Class::set##Name(const QList<Target *> &value) { setTypedToMany(name##Key, value); }                \
    void Class::add##Name##Object(Target *value) { addToMany(name##Key, value); }                            \
    void Class::remove##Name##Object(Target *value) { removeFromMany(name##Key, value); }

// The relationship expander needs the class name; each .cpp defines PNP_CLASS before PNP_DEFINE_ENTITY.
#define PNP_DEFINE_R_WITH_CLASS(Kind, name, Name, Target, inverse) PNP_DEFINE_RELATIONSHIP(PNP_CLASS, Kind, name, Name, Target)

// PNP_CLASS must already be defined as this same class, because the relationship definitions read
// it. entityDescription() looks the entity up only on its first call and keeps the pointer in a
// function-local static, so the registry's model must contain the entity by then.
#define PNP_DEFINE_ENTITY(Class, ATTRIBUTES, RELATIONSHIPS)                                                   \
    RELATIONSHIPS(PNP_DEFINE_R_WITH_CLASS)                                                                     \
    void Class::describe(PNPEntityBuilder &builder)                                                            \
    {                                                                                                          \
        ATTRIBUTES(PNP_DESCRIBE_A)                                                                             \
        RELATIONSHIPS(PNP_DESCRIBE_R)                                                                          \
    }                                                                                                          \
    const PNPEntityDescription &Class::entityDescription()                                                     \
    {                                                                                                          \
        static const PNPEntityDescription *entity = PNPModelRegistry::model().entity(QStringLiteral(#Class)); \
        return *entity;                                                                                        \
    }
