/*
 * Builds small JSON request bodies by putting one or two fields of a model object into a
 * QVariantMap and serializing it with PNPJSONParser.
 */
#include "PNPSerializedBodies.h"

#include "PNPAction.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPJSONParser.h"
#include "PNPLocalComment.h"
#include "PNPMember.h"

using namespace Qt::StringLiterals;

namespace {
QByteArray json(const QVariantMap &object)
{
    return PNPJSONParser::stringFromObject(object);
}
} // namespace

QByteArray PNPSerializedBodies::memberValue(const PNPMember *member)
{
    // The member is sent only by its identifier.
    return json({ { u"value"_s, member->identifier() } });
}

QByteArray PNPSerializedBodies::labelValue(const QString &colorString)
{
    return json({ { u"value"_s, colorString } });
}

QByteArray PNPSerializedBodies::localComment(const PNPLocalComment *comment)
{
    return json({ { u"text"_s, comment->text() } });
}

QByteArray PNPSerializedBodies::newChecklist(const PNPChecklist *checklist)
{
    return json({ { u"name"_s, checklist->name() } });
}

QByteArray PNPSerializedBodies::newChecklistItem(const PNPChecklistItem *item)
{
    // Only the name and position are sent; every other field of the item is left out.
    return json({ { u"name"_s, item->name() }, { u"pos"_s, item->pos() } });
}

QByteArray PNPSerializedBodies::notificationUnread(const PNPAction *notification)
{
    // unread is sent as the text "true" or "false", not as a JSON boolean.
    return json({ { u"unread"_s, notification->unread() ? u"true"_s : u"false"_s } });
}
