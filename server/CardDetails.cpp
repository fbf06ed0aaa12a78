/*
 * Builds the card JSON for the single-card screen from the request's query options: a field
 * selection, an attachments flag, a checklists choice and an action filter with a limit. The card
 * object itself comes from CardJson::one, and checklists and actions are added on top of it when
 * asked for.
 */
#include "CardDetails.h"

#include "ActionJson.h"
#include "ApiRequest.h"
#include "CardJson.h"
#include "ChecklistJson.h"
#include "ServerContext.h"

using namespace Qt::Literals::StringLiterals;

namespace CardDetails {

QJsonObject build(
    ServerContext &server, const ApiRequest &request, const QString &cardId, const QString &viewer)
{
    CardJson::Options options;
    options.viewer = viewer;
    options.fields = QueryOptions::fields(request, u"fields"_s, CardJson::fieldNames());
    options.withAttachments = QueryOptions::flag(request, u"attachments"_s, false);
    const QString checklists
        = QueryOptions::choice(request, u"checklists"_s, { u"all"_s, u"none"_s }, u"none"_s);
    const QStringList actionTypes = QueryOptions::actionTypes(request, u"actions"_s);
    const int actionsLimit = QueryOptions::limit(request, u"actions_limit"_s, 50, 1000);

    QJsonObject card = CardJson::one(server.database, server.site, cardId, options);
    if (checklists == u"all"_s)
        card.insert(u"checklists"_s, ChecklistJson::ofCard(server.database, cardId));
    // Actions are added only when the query names "actions" at all. values starts with cardId for
    // the first placeholder, and the same list goes to typeCondition for the placeholders it adds,
    // so they bind in order.
    if (request.hasQuery(u"actions"_s)) {
        QVariantList values { cardId };
        const QString condition = u"a.id_card = ? AND "_s + ActionJson::typeCondition(actionTypes, values);
        card.insert(
            u"actions"_s, ActionJson::select(server.database, condition, values, std::nullopt, actionsLimit));
    }
    return card;
}

} // namespace CardDetails
