#pragma once

#include <QString>

// The frames the update socket sends: socket.io "message" frames "3:::" with a JSON call object, keys in
// the order the service expects ("sFxn", "rgarg", "reqid", "appKey", "token") and no spaces. Values go
// through a JSON writer, so any board identifier, key or token yields valid JSON; for the identifiers and
// tokens the service issues the text is the same as plain insertion.
class PNPSocketMessages {
public:
    static QString heartbeat() { return QStringLiteral("2::"); }
    // 3:::{"sFxn":"subscribeToBoard","rgarg":["<board>"],"reqid":n,"appKey":"…","token":"…"}
    static QString subscribe(const QString &board, int reqid, const QString &appKey, const QString &token);
    // 3:::{"sFxn":"subscribeToBoard","rgarg":[null],"reqid":n,"appKey":"…","token":"…"}
    static QString unsubscribe(int reqid, const QString &appKey, const QString &token);
    // 3:::{"sFxn":"getModelUpdatesSince","rgarg":[{"<board>":ix}],"reqid":n,"appKey":"…","token":"…"}
    static QString catchUp(
        const QString &board, qint64 lastModelUpdate, int reqid, const QString &appKey, const QString &token);

private:
    static QString call(const QString &function, const QString &arguments, int reqid, const QString &appKey,
        const QString &token);
};
