#pragma once

#include <QJsonObject>
#include <QString>

class ApiRequest;
struct ServerContext;

// A card as the card screens ask for it: the card's fields (from "fields"), its
// checklists ("checklists=all"), its newest actions ("actions=<filter>",
// "actions_limit") and, with "attachments=true", its attachments.
namespace CardDetails {

QJsonObject build(
    ServerContext &server, const ApiRequest &request, const QString &cardId, const QString &viewer);

} // namespace CardDetails
