/*
 * Turns command-line arguments into a ServerOptions value. Each option that is given gets checked,
 * and parsing stops at the first bad one, with a message in errorText and no options returned.
 * Unset options keep the struct's defaults. --data is required, and the files and outbox
 * directories are derived from it.
 */
#include "ServerOptions.h"

#include <QCommandLineParser>
#include <QHostAddress>

using namespace Qt::Literals::StringLiterals;

std::optional<ServerOptions> ServerOptions::parse(const QStringList &arguments, QString *errorText)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Local stand-in for the Pinora service."_s);
    parser.addHelpOption();
    const QCommandLineOption host(u"host"_s, u"Address to listen on (default 127.0.0.1)."_s, u"address"_s);
    const QCommandLineOption port(u"port"_s, u"Port; 0 picks a free one (default 8380)."_s, u"port"_s);
    const QCommandLineOption data(u"data"_s, u"SQLite data file (created when missing)."_s, u"file"_s);
    const QCommandLineOption files(u"files"_s, u"Directory for uploaded files."_s, u"directory"_s);
    const QCommandLineOption seed(u"seed"_s, u"Seed an empty data file: demo or none."_s, u"kind"_s);
    const QCommandLineOption publicUrl(u"public-url"_s, u"Site base URL written into links."_s, u"url"_s);
    const QCommandLineOption appKey(u"app-key"_s, u"Application key clients must send."_s, u"key"_s);
    const QCommandLineOption faults(u"enable-fault-injection"_s, u"Enable the fault switches for tests."_s);
    const QCommandLineOption heartbeat(
        u"heartbeat-interval"_s, u"Seconds between socket heartbeats."_s, u"seconds"_s);
    const QCommandLineOption history(u"socket-history"_s, u"Update messages kept per board."_s, u"count"_s);
    const QCommandLineOption maxUpload(u"max-upload-bytes"_s, u"Largest attachment accepted."_s, u"bytes"_s);
    const QCommandLineOption idleTimeout(
        u"idle-timeout-ms"_s, u"How long a connection may wait between requests."_s, u"ms"_s);
    const QCommandLineOption headTimeout(
        u"head-timeout-ms"_s, u"How long a request head may take to arrive."_s, u"ms"_s);
    const QCommandLineOption bodyTimeout(
        u"body-timeout-ms"_s, u"How long a request body may take to arrive."_s, u"ms"_s);
    const QCommandLineOption perClient(
        u"max-connections-per-client"_s, u"Open connections allowed from one address."_s, u"count"_s);
    const QCommandLineOption revoke(
        u"revoke-tokens"_s, u"Revoke every token of a member (user name or e-mail), then exit."_s, u"user"_s);
    parser.addOptions({ revoke, host, port, data, files, seed, publicUrl, appKey, faults, heartbeat, history,
        maxUpload, idleTimeout, headTimeout, bodyTimeout, perClient });
    if (!parser.parse(arguments)) {
        *errorText = parser.errorText();
        return std::nullopt;
    }
    // A help request also ends parsing with no options; the help text comes back through
    // errorText, just as an error does.
    if (parser.isSet(u"help"_s)) {
        *errorText = parser.helpText();
        return std::nullopt;
    }

    ServerOptions options;
    if (parser.isSet(host)) {
        options.host = parser.value(host);
        // QHostAddress is null for any text that is not a literal IPv4 or IPv6 address, so a host
        // name such as localhost is refused here.
        if (QHostAddress(options.host).isNull()) {
            *errorText = u"invalid --host address"_s;
            return std::nullopt;
        }
    }
    if (parser.isSet(port)) {
        bool ok = false;
        // toUInt fails on signs and non-digits. 0 passes and, as the help says, asks for a free
        // port; 65536 fails the bound below.
        const uint value = parser.value(port).toUInt(&ok);
        if (!ok || value > 65535) {
            *errorText = u"invalid --port"_s;
            return std::nullopt;
        }
        options.port = quint16(value);
    }
    if (!parser.isSet(data)) {
        *errorText = u"--data FILE is required"_s;
        return std::nullopt;
    }
    options.dataFile = parser.value(data);
    // Without --files, uploads go beside the data file: data "board.db" gives "board.db.files".
    options.filesDirectory = parser.isSet(files) ? parser.value(files) : options.dataFile + u".files"_s;
    // The outbox always follows the data file; no option moves it.
    options.outboxDirectory = options.dataFile + u".outbox"_s;
    if (parser.isSet(seed)) {
        options.seed = parser.value(seed);
        // Only the two seed kinds are accepted. Any other value fails, even one that differs only
        // in case, such as "Demo".
        if (options.seed != u"demo"_s && options.seed != u"none"_s) {
            *errorText = u"--seed must be demo or none"_s;
            return std::nullopt;
        }
    }
    // value() returns an empty string for an unset option, so publicUrl and revokeTokensOf stay
    // empty when not given.
    options.publicUrl = parser.value(publicUrl);
    options.revokeTokensOf = parser.value(revoke);
    if (parser.isSet(appKey))
        options.appKey = parser.value(appKey);
    options.faultInjection = parser.isSet(faults);
    // Checks one numeric option that must be above zero when present. An absent option leaves the
    // target's default, and a bad one names the option in errorText.
    const auto positive = [&](const QCommandLineOption &option, auto &target, const QString &name) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        const qint64 value = parser.value(option).toLongLong(&ok);
        if (!ok || value <= 0) {
            *errorText = u"invalid --"_s + name;
            return false;
        }
        // decltype(target + 0) is the target's promoted type without a reference, int for
        // heartbeatSeconds and qint64 for maxUploadBytes, and the parsed value is cast to it.
        target = decltype(target + 0)(value);
        return true;
    };
    // Evaluation stops at the first failing option because of ||, so errorText names only that
    // one.
    if (!positive(heartbeat, options.heartbeatSeconds, u"heartbeat-interval"_s)
        || !positive(history, options.socketHistory, u"socket-history"_s)
        || !positive(maxUpload, options.maxUploadBytes, u"max-upload-bytes"_s)
        || !positive(idleTimeout, options.http.idleTimeoutMs, u"idle-timeout-ms"_s)
        || !positive(headTimeout, options.http.headTimeoutMs, u"head-timeout-ms"_s)
        || !positive(bodyTimeout, options.http.bodyTimeoutMs, u"body-timeout-ms"_s)
        || !positive(perClient, options.http.maxConnectionsPerClient, u"max-connections-per-client"_s))
        return std::nullopt;
    return options;
}
