#include "PinloomWebCookieStore.h"

#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWebCookies, "pinloom.web")

void PinloomWebCookieStore::deleteAllCookies()
{
    m_directRequests->deleteAllCookies();
    // The module links the web engine; by now a web page has usually loaded it already.
    QLibrary module(QStringLiteral(PINLOOM_WEB_COOKIES_MODULE));
    using DeleteAll = void (*)();
    if (const auto deleteAll = reinterpret_cast<DeleteAll>(module.resolve("pinloomDeleteAllWebCookies")))
        deleteAll();
    else
        qCWarning(lcWebCookies, "The web views' cookies stay: %s", qUtf8Printable(module.errorString()));
}
