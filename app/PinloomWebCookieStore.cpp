#include "PinloomWebCookieStore.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineCookieStore>

void PinloomWebCookieStore::deleteAllCookies()
{
    m_directRequests->deleteAllCookies();
    QQuickWebEngineProfile::defaultProfile()->cookieStore()->deleteAllCookies();
}
