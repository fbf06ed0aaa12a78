/*
 * Shapes managed objects for sending to the service. A fixed table per entity name gives
 * client-to-server field renames, fields that are never sent, and the fields sent on create.
 * Lookups walk up the super-entity chain, so the nearest entity with a row wins, and an entity
 * with none gets empty defaults. pnpChangedValues sends changed values that are not to-many under
 * their server names, plus a board's changed label names. pnpCreateValues builds the create body
 * by hand for boards, lists and cards, and from createFields for every other entity.
 */
#include "PNPOutgoingFields.h"

#include "PNPEntityDescription.h"
#include "PNPManagedObject.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {
struct FieldRules {
    QString entity;
    QHash<QString, QString> serverNames;
    QStringList ignored;
    QStringList createFields;
};

const QList<FieldRules> &rulesTable()
{
    // Server names with slashes are the nested fields of the update form, such as "prefs/voting".
    static const QList<FieldRules> rules {
        { u"PNPBoard"_s,
            { { u"list"_s, u"idList"_s }, { u"prefsPermissionLevel"_s, u"prefs/permissionLevel"_s },
                { u"prefsComments"_s, u"prefs/comments"_s }, { u"prefsVoting"_s, u"prefs/voting"_s },
                { u"prefsInvitations"_s, u"prefs/invitations"_s },
                { u"prefsSelfJoin"_s, u"prefs/selfJoin"_s },
                { u"boardLabels.greenName"_s, u"labelNames/green"_s },
                { u"boardLabels.yellowName"_s, u"labelNames/yellow"_s },
                { u"boardLabels.orangeName"_s, u"labelNames/orange"_s },
                { u"boardLabels.redName"_s, u"labelNames/red"_s },
                { u"boardLabels.purpleName"_s, u"labelNames/purple"_s },
                { u"boardLabels.blueName"_s, u"labelNames/blue"_s } },
            { u"actionsSinceLastViewCount"_s, u"identifier"_s, u"listCount"_s, u"pinned"_s, u"organization"_s,
                u"url"_s, u"actions"_s, u"lists"_s, u"boardLabels"_s, u"members"_s },
            {} },
        { u"PNPList"_s, { { u"board"_s, u"idBoard"_s } },
            { u"cardCount"_s, u"identifier"_s, u"idBoard"_s, u"actions"_s, u"cards"_s }, {} },
        { u"PNPCard"_s, { { u"list"_s, u"idList"_s } },
            { u"badgesAttachments"_s, u"badgesCheckItems"_s, u"badgesCheckItemsChecked"_s,
                u"badgesComments"_s, u"badgesDescription"_s, u"badgesDue"_s, u"badgesCaseLog"_s,
                u"badgesVotes"_s, u"idBoard"_s, u"identifier"_s, u"idMembers"_s, u"idShort"_s, u"labels"_s,
                u"actions"_s, u"attachments"_s, u"board"_s, u"checklists"_s, u"members"_s,
                u"membersVoted"_s },
            {} },
        { u"PNPChecklist"_s, {}, {}, { u"name"_s } },
        { u"PNPChecklistItem"_s, { { u"identifier"_s, u"id"_s } }, { u"checklist"_s },
            { u"name"_s, u"pos"_s } },
    };
    return rules;
}

const FieldRules &rulesFor(const PNPEntityDescription &entity)
{
    // The defaults rename nothing, ignore nothing and create with no fields, so every client name
    // goes out unchanged.
    static const FieldRules defaults;
    // The outer loop walks the entity chain, so a subentity's row is found before its
    // super-entity's.
    for (const PNPEntityDescription *e = &entity; e; e = e->superEntity)
        for (const FieldRules &rules : rulesTable())
            if (rules.entity == e->name)
                return rules;
    return defaults;
}

bool isEntity(const PNPManagedObject *object, const QString &name)
{
    for (const PNPEntityDescription *e = &object->entity(); e; e = e->superEntity)
        if (e->name == name)
            return true;
    return false;
}

// A value as it goes out: related objects as their identifiers, a removed value as the empty string.
QVariant outgoingValue(const QVariant &value)
{
    // An invalid value means removed and goes out as the empty string.
    if (!value.isValid())
        return QString(u""_s);
    if (value.typeId() == qMetaTypeId<PNPManagedObject *>()) {
        const PNPManagedObject *related = value.value<PNPManagedObject *>();
        const QString identifier = related ? related->uniqueIdentifier() : QString();
        // A missing related object, or one without an identifier, also goes out as the empty
        // string.
        return identifier.isNull() ? QString(u""_s) : identifier;
    }
    return value;
}

bool isToMany(const QVariant &value)
{
    return value.typeId() == qMetaTypeId<QList<PNPManagedObject *>>();
}

void insertChanged(QVariantMap &values, const PNPManagedObject *object, const QString &prefix)
{
    const QVariantMap changed = object->changedValues();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        // To-many changes are never sent here, and fields that map to a null server name are
        // dropped.
        if (isToMany(it.value()))
            continue;
        const QString server = PNPOutgoingFields::serverFieldNameForClientField(object, it.key());
        if (!server.isNull())
            values.insert(prefix + server, outgoingValue(it.value()));
    }
}

void insertIfPresent(QVariantMap &values, const QString &server, const QVariant &value)
{
    if (value.isValid())
        values.insert(server, value);
}
} // namespace

QHash<QString, QString> PNPOutgoingFields::clientFieldNameToServerFieldNameMappings(
    const PNPManagedObject *object)
{
    return rulesFor(object->entity()).serverNames;
}

QStringList PNPOutgoingFields::clientFieldsToIgnore(const PNPManagedObject *object)
{
    return rulesFor(object->entity()).ignored;
}

// Returns a null QString for an ignored field, otherwise the renamed name, or the client name
// itself. For example, on a card "list" gives "idList", "name" gives "name", and "identifier"
// gives a null QString.
QString PNPOutgoingFields::serverFieldNameForClientField(
    const PNPManagedObject *object, const QString &clientField)
{
    const FieldRules &rules = rulesFor(object->entity());
    if (rules.ignored.contains(clientField))
        return {};
    return rules.serverNames.value(clientField, clientField);
}

QStringList PNPOutgoingFields::createFields(const PNPManagedObject *object)
{
    return rulesFor(object->entity()).createFields;
}

QVariantMap PNPOutgoingFields::pnpCreateValues(const PNPManagedObject *object)
{
    QVariantMap values;
    // Absent values are left out. The organization goes out as its identifier under
    // idOrganization, and only when there is one.
    if (isEntity(object, u"PNPBoard"_s)) {
        insertIfPresent(values, u"name"_s, object->valueForKey(u"name"_s));
        const auto *organization = object->valueForKey(u"organization"_s).value<PNPManagedObject *>();
        if (organization)
            values.insert(u"idOrganization"_s,
                outgoingValue(QVariant::fromValue(const_cast<PNPManagedObject *>(organization))));
        insertIfPresent(values, u"desc"_s, object->valueForKey(u"desc"_s));
        // The create form writes the preferences with underscores, the update form with slashes.
        const QList<std::pair<QString, QString>> preferences { { u"prefs_permissionLevel"_s,
                                                                   u"prefsPermissionLevel"_s },
            { u"prefs_voting"_s, u"prefsVoting"_s }, { u"prefs_comments"_s, u"prefsComments"_s },
            { u"prefs_invitations"_s, u"prefsInvitations"_s }, { u"prefs_selfJoin"_s, u"prefsSelfJoin"_s } };
        for (const auto &[server, client] : preferences)
            insertIfPresent(values, server, object->valueForKey(client));
        return values;
    }
    // Lists and cards are created with only their name and position.
    if (isEntity(object, u"PNPList"_s) || isEntity(object, u"PNPCard"_s)) {
        insertIfPresent(values, u"name"_s, object->valueForKey(u"name"_s));
        insertIfPresent(values, u"pos"_s, object->valueForKey(u"pos"_s));
        return values;
    }
    // For example, a checklist item sends name and pos, and "identifier" would be renamed to "id".
    for (const QString &field : createFields(object)) {
        const QString server = serverFieldNameForClientField(object, field);
        const QVariant value = object->valueForKey(field);
        if (!server.isNull() && value.isValid() && !isToMany(value))
            values.insert(server, outgoingValue(value));
    }
    return values;
}

QVariantMap PNPOutgoingFields::pnpChangedValues(const PNPManagedObject *object)
{
    QVariantMap values;
    insertChanged(values, object, {});
    if (isEntity(object, u"PNPBoard"_s)) {
        // The label object's own rules rename and ignore nothing; its names go out under the board's names.
        if (const auto *labels = object->valueForKey(u"boardLabels"_s).value<PNPManagedObject *>()) {
            const QVariantMap changed = labels->changedValues();
            for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
                if (labels->entity().property(it.key())->isRelationship)
                    continue; // its link to the board is no label name
                // For example, "greenName" becomes "boardLabels.greenName", which goes out as
                // "labelNames/green". A label field the board's table does not rename goes out
                // with that prefixed name.
                const QString server = serverFieldNameForClientField(object, u"boardLabels."_s + it.key());
                if (!server.isNull())
                    values.insert(server, outgoingValue(it.value()));
            }
        }
    }
    return values;
}

QString PNPOutgoingFields::entityTypeString(const PNPManagedObject *object)
{
    const QString name = object->entity().name;
    // For example, "PNPCard" gives "cards" and "PNPChecklist" gives "checklists"; checklist items
    // are the one exception.
    if (name == u"PNPChecklistItem")
        return u"checkItems"_s;
    return (name.startsWith(u"PNP") ? name.mid(3) : name).toLower() + u's';
}

QString PNPOutgoingFields::createMethod(const PNPManagedObject *)
{
    // The same method is used for every object.
    return u"create"_s;
}
