// Loaded on demand by PinloomWebCookieStore, so that the web engine is not linked into the app and stays
// off its launch until a web page is shown.
#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>

extern "C" Q_DECL_EXPORT void pinloomDeleteAllWebCookies()
{
    QQuickWebEngineProfile::defaultProfile()->cookieStore()->deleteAllCookies();
}
