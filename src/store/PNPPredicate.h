#pragma once

#include <QSharedPointer>
#include <QString>
#include <QVariant>

class PNPManagedObject;
struct PNPEntityDescription;

// A condition on the attributes and to-one relationships of stored objects, evaluated both as SQL over the
// file (with bound values only) and in memory over objects with unsaved changes. A value may be a plain
// value, a PNPManagedObject* for a to-one relationship, or an invalid QVariant for "has no value".
class PNPPredicate {
public:
    enum class Operator { True, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, In, And, Or, Not };

    PNPPredicate(); // always true
    static PNPPredicate equal(const QString &key, const QVariant &value);
    static PNPPredicate notEqual(const QString &key, const QVariant &value);
    static PNPPredicate less(const QString &key, const QVariant &value);
    static PNPPredicate lessOrEqual(const QString &key, const QVariant &value);
    static PNPPredicate greater(const QString &key, const QVariant &value);
    static PNPPredicate greaterOrEqual(const QString &key, const QVariant &value);
    static PNPPredicate in(const QString &key, const QVariantList &values);

    friend PNPPredicate operator&&(const PNPPredicate &a, const PNPPredicate &b);
    friend PNPPredicate operator||(const PNPPredicate &a, const PNPPredicate &b);
    friend PNPPredicate operator!(const PNPPredicate &a);

    bool isAlwaysTrue() const;
    // Throws PNPInternalInconsistencyException for a key the entity has no attribute or to-one for.
    bool evaluate(const PNPManagedObject &object) const;
    // A WHERE clause over the entity's table; appends the values to bind, in order.
    QString sql(const PNPEntityDescription &entity, QVariantList &bindings) const;

private:
    struct Node;
    explicit PNPPredicate(QSharedPointer<const Node> node) : m_node(std::move(node)) { }
    static PNPPredicate comparison(Operator op, const QString &key, const QVariant &value);
    QSharedPointer<const Node> m_node;
};
