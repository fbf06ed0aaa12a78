/*
 * Holds the fixed list of type names the client knows, and derives from an action's data whether
 * the socket may carry it and which filter sub-type it has. Both checks read updateCard's
 * data.old, whose keys tell which field changed.
 */
#include "ActionTypes.h"

using namespace Qt::Literals::StringLiterals;

namespace ActionTypes {

// Built once on first call. forRequest selects all of these when there is no filter, including the
// updateCard: sub-types that typeCondition matches against type_detail.
const QStringList &all()
{
    static const QStringList types = {
        u"createCard"_s,
        u"emailCard"_s,
        u"createdCard"_s,
        u"commentCard"_s,
        u"updateCard"_s,
        u"changeCard"_s,
        u"updateCard:idList"_s,
        u"updateCard:closed"_s,
        u"updateCard:desc"_s,
        u"updateCard:name"_s,
        u"addMemberToCard"_s,
        u"addedMemberToCard"_s,
        u"removeMemberFromCard"_s,
        u"removedMemberFromCard"_s,
        u"updateCheckItemStateOnCard"_s,
        u"addAttachmentToCard"_s,
        u"removeAttachmentFromCard"_s,
        u"addChecklistToCard"_s,
        u"removeChecklistFromCard"_s,
        u"createList"_s,
        u"updateList"_s,
        u"createBoard"_s,
        u"updateBoard"_s,
        u"addMemberToBoard"_s,
        u"removeMemberFromBoard"_s,
        u"addToOrganizationBoard"_s,
        u"removeFromOrganizationBoard"_s,
        u"createOrganization"_s,
        u"updateOrganization"_s,
        u"addedToBoard"_s,
        u"addedToCard"_s,
        u"addedToOrganization"_s,
        u"closeBoard"_s,
        u"removedFromBoard"_s,
        u"removedFromCard"_s,
        u"removedFromOrganization"_s,
        u"mentionedOnCard"_s,
        u"addBoardsPinnedToMember"_s,
        u"copyBoard"_s,
        u"copyCard"_s,
        u"copyCommentCard"_s,
        u"moveCardToBoard"_s,
        u"moveCardFromBoard"_s,
        u"convertToCardFromCheckItem"_s,
        u"removeAdminFromBoard"_s,
        u"deleteAttachmentFromCard"_s,
        u"cardDueSoon"_s,
    };
    return types;
}

bool isKnown(const QString &type)
{
    return all().contains(type);
}

bool isValidForSocket(const QString &type, const QJsonObject &data)
{
    if (!isKnown(type))
        return false;
    // Every known type other than updateCard may go out.
    if (type != u"updateCard"_s)
        return true;
    const QJsonObject old = data.value(u"old"_s).toObject();
    return old.contains(u"idList"_s) || old.contains(u"closed"_s);
}

QString detailOf(const QString &type, const QJsonObject &data)
{
    if (type != u"updateCard"_s)
        return {};
    const QJsonObject old = data.value(u"old"_s).toObject();
    // Keys are checked in this order and the first match wins, so an old that holds both idList
    // and name gives updateCard:idList.
    for (const QString &key : { u"idList"_s, u"closed"_s, u"name"_s, u"desc"_s }) {
        if (old.contains(key))
            return type + u':' + key;
    }
    return {};
}

} // namespace ActionTypes
