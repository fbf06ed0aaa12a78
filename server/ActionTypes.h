#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The action and notification type strings the client knows, and which of them the
// socket may carry as "Action" deltas.
namespace ActionTypes {

const QStringList &all();
bool isKnown(const QString &type);
// "updateCard" is only carried when its data.old holds "idList" or "closed".
bool isValidForSocket(const QString &type, const QJsonObject &data);
// The sub-type used by filters such as "updateCard:idList", or empty.
QString detailOf(const QString &type, const QJsonObject &data);

} // namespace ActionTypes
