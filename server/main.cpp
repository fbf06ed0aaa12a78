/*
 * Starts the server process: parses the command line, then either runs the one-shot token
 * revocation or starts the server and runs the Qt event loop. Exit code 2 means bad options; 1
 * means an unknown member, a failure to listen or an exception; 0 means success.
 */
#include "Authenticator.h"
#include "Database.h"
#include "MemberAccounts.h"
#include "PinoraServer.h"
#include "Schema.h"
#include "ServerLog.h"
#include "ServerOptions.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

namespace {

// The operator's command: signs a member out everywhere (a lost device, a leaked token).
int revokeTokens(const ServerOptions &options)
{
    // The database is migrated first so the lookup and revocation run against the current tables.
    Database database(options.dataFile);
    Schema::migrate(database);
    const auto memberId = MemberAccounts::findForLogin(database, options.revokeTokensOf);
    if (!memberId) {
        std::fprintf(stderr, "pinora-server: no member %s\n", qPrintable(options.revokeTokensOf));
        return 1;
    }
    // revokeAll returns how many tokens it revoked, and that count is printed on stdout.
    std::printf("revoked %d tokens\n", Authenticator::revokeAll(database, *memberId));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pinora-server"));
    // Debug output of the pinora.server category is switched off.
    QLoggingCategory::setFilterRules(QStringLiteral("pinora.server.debug=false"));

    QString errorText;
    const auto options = ServerOptions::parse(QCoreApplication::arguments(), &errorText);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText));
        return 2;
    }
    // Any exception from opening, starting or running the server is printed and ends the process
    // with code 1.
    try {
        if (!options->revokeTokensOf.isEmpty())
            return revokeTokens(*options);
        PinoraServer server(*options);
        // start returns 0 when it cannot listen; otherwise the port it returns is the one printed,
        // not the configured one.
        const quint16 port = server.start();
        if (port == 0) {
            std::fprintf(stderr, "pinora-server: cannot listen on %s:%u\n", qPrintable(options->host),
                unsigned(options->port));
            return 1;
        }
        // Test helpers and scripts read this exact line to learn the address.
        std::printf("listening on http://%s:%u\n", qPrintable(options->host), unsigned(port));
        // Flushed so a reader on a pipe sees the line before exec blocks.
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "pinora-server: %s\n", failure.what());
        return 1;
    }
}
