/*
 * Holds the controller's side of a screen's web view. Each load request is stored in properties
 * with a rising serial and announced by loadRequested, and scripts go out as a signal. The view's
 * page reports come back through the Q_INVOKABLE methods and go out again as page events. A POST
 * becomes a small HTML page that submits itself, and navigation is limited to the origin of the
 * last requested load.
 */
#include "PNPWebPageHost.h"

#include "PNPScreenContext.h"
#include "PNPUrlOpener.h"

namespace {
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

bool sameOrigin(const QUrl &one, const QUrl &other)
{
    return one.scheme() == other.scheme() && one.host() == other.host()
        && one.port(one.scheme() == QStringLiteral("https") ? 443 : 80)
        == other.port(other.scheme() == QStringLiteral("https") ? 443 : 80);
}
} // namespace

PNPWebPageHost::PNPWebPageHost(QObject *parent)
    : QObject(parent)
{
}

QString PNPWebPageHost::postFormPage(const QUrl &url, const QByteArray &formBody)
{
    QString inputs;
    // Each &-separated pair becomes one hidden input, with its name and value percent-decoded and
    // then HTML-escaped; for a=1&&b the empty piece is skipped and b gets an empty value.
    const QList<QByteArray> pairs = formBody.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        inputs
            += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
                   .arg(escaped(QUrl::fromPercentEncoding(name)), escaped(QUrl::fromPercentEncoding(value)));
    }
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
        "<form method=\"post\" action=\"%1\" enctype=\"application/x-www-form-urlencoded\">%2</form>"
        "</body></html>")
        .arg(escaped(url.toString(QUrl::FullyEncoded)), inputs);
}

void PNPWebPageHost::loadUrl(const QUrl &url)
{
    // The serial rises on every request, even a repeat of the same address, so each call counts as
    // a new load request.
    ++m_loadSerial;
    m_requestedUrl = url;
    // A plain load clears the HTML, so no form page from an earlier POST stays with the new
    // address.
    m_requestedHtml.clear();
    emit loadRequested();
}

void PNPWebPageHost::loadPost(const QUrl &url, const QByteArray &formBody)
{
    ++m_loadSerial;
    m_requestedUrl = url;
    // The stored address stays the POST's target, so the origin check in acceptsNavigation() uses
    // it and not the form page.
    m_requestedHtml = postFormPage(url, formBody);
    emit loadRequested();
}

void PNPWebPageHost::runJavaScript(const QString &script)
{
    emit javaScriptRequested(script);
}

void PNPWebPageHost::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    emit appearanceChanged();
}

void PNPWebPageHost::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit appearanceChanged();
}

void PNPWebPageHost::setWidth(qreal width)
{
    // Adding 1 to both sides keeps qFuzzyCompare's relative test meaningful when a width is at or
    // near zero.
    if (qFuzzyCompare(width + 1, m_width + 1))
        return;
    m_width = width;
    emit widthChanged();
}

void PNPWebPageHost::didStartLoad(const QUrl &url)
{
    emit pageStarted(url);
}

void PNPWebPageHost::didFinishLoad(const QUrl &url)
{
    // Only a finished page changes url; start and failure reports are only passed on.
    m_url = url;
    emit pageFinished(url);
}

void PNPWebPageHost::didFailLoad(const QUrl &url, int errorCode)
{
    emit pageFailed(url, errorCode);
}

bool PNPWebPageHost::acceptsNavigation(const QUrl &url, bool mainFrame)
{
    // Every address on the requested load's origin is allowed, in frames as well as in the page
    // itself.
    if (sameOrigin(url, m_requestedUrl))
        return true;
    const bool webAddress = url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http");
    // Only top-level http or https addresses go to the system's browser; other schemes and frame
    // navigations elsewhere are just refused, and so is everything when the screen context has no
    // opener.
    if (mainFrame && webAddress) {
        if (PNPUrlOpener *opener = PNPScreenContext::shared().urlOpener)
            opener->openUrl(url);
    }
    return false;
}
