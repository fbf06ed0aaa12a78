/*
 * Builds conditions as immutable trees of shared const nodes: the combining operators link
 * existing subtrees without copying them. evaluate() walks a tree over one in-memory object, and
 * sql() walks it into a WHERE clause while appending the bound values in order. Both paths resolve
 * keys through propertyFor() and convert constants through comparable(), so they compare values of
 * the same form. sqlOperator() maps each comparison to SQL.
 */
#include "PNPPredicate.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObject.h"
#include "PNPStoreSchema.h"

// Comparisons use key and value, In uses key and values, And and Or have two children, and Not has
// one. A default node is True.
struct PNPPredicate::Node {
    Operator op = Operator::True;
    QString key;
    QVariant value;
    QVariantList values;
    QList<QSharedPointer<const Node>> children;
};

namespace {
using Node = PNPPredicate;

// Throws for an unknown key and for a to-many relationship, which has no single value to compare.
const PNPPropertyDescription &propertyFor(const PNPEntityDescription &entity, const QString &key)
{
    const PNPPropertyDescription *p = entity.property(key);
    if (!p || (p->isRelationship && p->toMany))
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1 has no attribute or to-one %2").arg(entity.name, key));
    return *p;
}

// The constant in the same form as the property's in-memory value.
QVariant comparable(const PNPPropertyDescription &p, const QVariant &value)
{
    // A related object is compared by its objectId; a null object or an invalid value becomes an
    // invalid QVariant. Any other relationship value is taken as an id through toLongLong().
    if (p.isRelationship) {
        if (value.metaType() == QMetaType::fromType<PNPManagedObject *>()) {
            const auto *object = value.value<PNPManagedObject *>();
            return object ? QVariant(object->objectId()) : QVariant();
        }
        return value.isValid() ? QVariant(value.toLongLong()) : QVariant();
    }
    return PNPAttributeValue::fromVariant(p, value).toVariant();
}

// Equal and NotEqual use QVariant equality, so two invalid values are equal and equal(key,
// QVariant()) matches objects with no value.
bool compare(PNPPredicate::Operator op, const QVariant &lhs, const QVariant &rhs)
{
    if (op == PNPPredicate::Operator::Equal)
        return lhs == rhs;
    if (op == PNPPredicate::Operator::NotEqual)
        return lhs != rhs;
    // An ordering with a missing value is false, as a SQL comparison with NULL is never true.
    if (!lhs.isValid() || !rhs.isValid())
        return false;
    // Values of types that cannot be ordered give Unordered, which every case below treats as
    // false.
    const QPartialOrdering order = QVariant::compare(lhs, rhs);
    switch (op) {
    case PNPPredicate::Operator::Less:
        return order == QPartialOrdering::Less;
    case PNPPredicate::Operator::LessOrEqual:
        return order == QPartialOrdering::Less || order == QPartialOrdering::Equivalent;
    case PNPPredicate::Operator::Greater:
        return order == QPartialOrdering::Greater;
    case PNPPredicate::Operator::GreaterOrEqual:
        return order == QPartialOrdering::Greater || order == QPartialOrdering::Equivalent;
    default:
        return false;
    }
}

QString sqlOperator(PNPPredicate::Operator op)
{
    switch (op) {
    case PNPPredicate::Operator::Equal:
        // IS and IS NOT treat NULL as a value, so a bound NULL matches empty columns, as equal
        // invalid QVariants do in memory.
        return QStringLiteral("IS");
    case PNPPredicate::Operator::NotEqual:
        return QStringLiteral("IS NOT");
    case PNPPredicate::Operator::Less:
        return QStringLiteral("<");
    case PNPPredicate::Operator::LessOrEqual:
        return QStringLiteral("<=");
    case PNPPredicate::Operator::Greater:
        return QStringLiteral(">");
    case PNPPredicate::Operator::GreaterOrEqual:
        return QStringLiteral(">=");
    // Not reached from sql(), which handles every other operator before its default branch.
    default:
        return {};
    }
}
} // namespace

PNPPredicate::PNPPredicate()
    : m_node(QSharedPointer<Node>::create())
{
}

PNPPredicate PNPPredicate::comparison(Operator op, const QString &key, const QVariant &value)
{
    auto node = QSharedPointer<Node>::create();
    node->op = op;
    node->key = key;
    node->value = value;
    return PNPPredicate(node);
}

PNPPredicate PNPPredicate::equal(const QString &key, const QVariant &value)
{
    return comparison(Operator::Equal, key, value);
}
PNPPredicate PNPPredicate::notEqual(const QString &key, const QVariant &value)
{
    return comparison(Operator::NotEqual, key, value);
}
PNPPredicate PNPPredicate::less(const QString &key, const QVariant &value)
{
    return comparison(Operator::Less, key, value);
}
PNPPredicate PNPPredicate::lessOrEqual(const QString &key, const QVariant &value)
{
    return comparison(Operator::LessOrEqual, key, value);
}
PNPPredicate PNPPredicate::greater(const QString &key, const QVariant &value)
{
    return comparison(Operator::Greater, key, value);
}
PNPPredicate PNPPredicate::greaterOrEqual(const QString &key, const QVariant &value)
{
    return comparison(Operator::GreaterOrEqual, key, value);
}

PNPPredicate PNPPredicate::in(const QString &key, const QVariantList &values)
{
    auto node = QSharedPointer<Node>::create();
    node->op = Operator::In;
    node->key = key;
    node->values = values;
    return PNPPredicate(node);
}

PNPPredicate operator&&(const PNPPredicate &a, const PNPPredicate &b)
{
    // A True operand is dropped. Example: PNPPredicate() && equal("a", 1) returns the equal
    // predicate itself, so no "(1 AND …)" is written. Or and Not do no such simplification.
    if (a.isAlwaysTrue())
        return b;
    if (b.isAlwaysTrue())
        return a;
    auto node = QSharedPointer<PNPPredicate::Node>::create();
    node->op = PNPPredicate::Operator::And;
    node->children = { a.m_node, b.m_node };
    return PNPPredicate(node);
}

PNPPredicate operator||(const PNPPredicate &a, const PNPPredicate &b)
{
    auto node = QSharedPointer<PNPPredicate::Node>::create();
    node->op = PNPPredicate::Operator::Or;
    node->children = { a.m_node, b.m_node };
    return PNPPredicate(node);
}

PNPPredicate operator!(const PNPPredicate &a)
{
    auto node = QSharedPointer<PNPPredicate::Node>::create();
    node->op = PNPPredicate::Operator::Not;
    node->children = { a.m_node };
    return PNPPredicate(node);
}

bool PNPPredicate::isAlwaysTrue() const
{
    return m_node->op == Operator::True;
}

bool PNPPredicate::evaluate(const PNPManagedObject &object) const
{
    const Node &n = *m_node;
    switch (n.op) {
    case Operator::True:
        return true;
    case Operator::And:
        // Both And and Or short-circuit, so the right child is not evaluated (and cannot throw)
        // once the left decides.
        return PNPPredicate(n.children[0]).evaluate(object) && PNPPredicate(n.children[1]).evaluate(object);
    case Operator::Or:
        return PNPPredicate(n.children[0]).evaluate(object) || PNPPredicate(n.children[1]).evaluate(object);
    case Operator::Not:
        return !PNPPredicate(n.children[0]).evaluate(object);
    // Only the candidates are converted. The object's value is already in memory form, and an
    // empty list matches nothing.
    case Operator::In: {
        const PNPPropertyDescription &p = propertyFor(object.entity(), n.key);
        const QVariant actual = object.value(p.index);
        for (const QVariant &candidate : n.values)
            if (actual == comparable(p, candidate))
                return true;
        return false;
    }
    default: {
        const PNPPropertyDescription &p = propertyFor(object.entity(), n.key);
        return compare(n.op, object.value(p.index), comparable(p, n.value));
    }
    }
}

QString PNPPredicate::sql(const PNPEntityDescription &entity, QVariantList &bindings) const
{
    const Node &n = *m_node;
    switch (n.op) {
    case Operator::True:
        return QStringLiteral("1");
    case Operator::And:
    case Operator::Or: {
        // Bindings are appended in text order, so the operands are written one after the other.
        const QString left = PNPPredicate(n.children[0]).sql(entity, bindings);
        const QString right = PNPPredicate(n.children[1]).sql(entity, bindings);
        return QStringLiteral("(%1 %2 %3)")
            .arg(left, n.op == Operator::And ? QStringLiteral("AND") : QStringLiteral("OR"), right);
    }
    case Operator::Not:
        return QStringLiteral("(NOT %1)").arg(PNPPredicate(n.children[0]).sql(entity, bindings));
    case Operator::In: {
        const PNPPropertyDescription &p = propertyFor(entity, n.key);
        // The empty case matches the in-memory loop, which returns false. propertyFor() runs
        // first, so an unknown key still throws.
        if (n.values.isEmpty())
            return QStringLiteral("0");
        QStringList marks;
        for (const QVariant &v : n.values) {
            // storedValue gives the form the column holds in the file, so the bound value compares
            // like the stored one.
            bindings.append(PNPStoreSchema::storedValue(p, comparable(p, v)));
            marks.append(QStringLiteral("?"));
        }
        return QStringLiteral("%1 IN (%2)").arg(PNPStoreSchema::quoted(p.name), marks.join(u','));
    }
    default: {
        const PNPPropertyDescription &p = propertyFor(entity, n.key);
        const QVariant stored = PNPStoreSchema::storedValue(p, comparable(p, n.value));
        bindings.append(stored);
        const QString column = PNPStoreSchema::quoted(p.name);
        // Equality with a value is written with `=`, which lets SQLite use the indexes that leave empty keys
        // out; the second term keeps the comparison false rather than unknown for an empty column, so that
        // a negation of it still holds there, as it does in memory.
        if (n.op == Operator::Equal && !stored.isNull())
            return QStringLiteral("(%1 = ? AND %1 IS NOT NULL)").arg(column);
        // Example: equal("title", QVariant()) binds NULL and gives "title" IS ?. notEqual("title",
        // "x") gives "title" IS NOT ?, which holds for empty rows as it does in memory.
        return QStringLiteral("%1 %2 ?").arg(column, sqlOperator(n.op));
    }
    }
}
