/*
 * Builds the outgoing call frames by concatenation. Each builder turns its argument into JSON
 * text, and call() wraps it with the function, request id, key and token, each JSON-encoded, so
 * key order and spacing stay fixed.
 */
#include "PNPSocketMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

// One JSON value as compact text, written by Qt's JSON writer (which quotes and escapes strings).
QString json(const QJsonValue &value)
{
    // Wrapped in a one-element array because a JSON document holds only arrays or objects; then
    // the brackets are cut: the string a"b gives ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2)); // without the enclosing [ ]
}

} // namespace

QString PNPSocketMessages::call(
    const QString &function, const QString &arguments, int reqid, const QString &appKey, const QString &token)
{
    return QStringLiteral("3:::{\"sFxn\":") + json(function) + QStringLiteral(",\"rgarg\":[") + arguments
        + QStringLiteral("],\"reqid\":") + json(reqid) + QStringLiteral(",\"appKey\":") + json(appKey)
        + QStringLiteral(",\"token\":") + json(token) + u'}';
}

QString PNPSocketMessages::subscribe(
    const QString &board, int reqid, const QString &appKey, const QString &token)
{
    return call(QStringLiteral("subscribeToBoard"), json(board), reqid, appKey, token);
}

QString PNPSocketMessages::unsubscribe(int reqid, const QString &appKey, const QString &token)
{
    return call(QStringLiteral("subscribeToBoard"), json(QJsonValue::Null), reqid, appKey, token);
}

QString PNPSocketMessages::catchUp(
    const QString &board, qint64 lastModelUpdate, int reqid, const QString &appKey, const QString &token)
{
    // For board b1 and index 42 the argument is {"b1":42}.
    const QString argument = u'{' + json(board) + u':' + json(lastModelUpdate) + u'}';
    return call(QStringLiteral("getModelUpdatesSince"), argument, reqid, appKey, token);
}
