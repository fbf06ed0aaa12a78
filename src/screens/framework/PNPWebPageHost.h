#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The web view of a screen, as its controller sees it. The controller asks for loads and scripts; the
// view (PNPWebPage.qml, a WebEngineView) carries them out and reports each page's start, finish and
// failure back, with the page's address. The controller also decides whether the page shows and whether
// the spinner turns over it.
//
// The last load asked for is kept (with a serial number), so that a view made after the request still
// carries it out. A POST load is made by loading a small page whose form the view submits once that page
// is in: the view's own page events for that first page are not reported.
//
// The view shows pages of the site it was asked to load (the origin of the last load asked for) and no
// others: it asks acceptsNavigation() before every navigation, and an address elsewhere opens in the
// system's browser instead.
class PNPWebPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool hidden READ isHidden NOTIFY appearanceChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY appearanceChanged)
    Q_PROPERTY(bool bounces READ bounces CONSTANT)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY pageFinished)
    Q_PROPERTY(int loadSerial READ loadSerial NOTIFY loadRequested)
    Q_PROPERTY(QUrl requestedUrl READ requestedUrl NOTIFY loadRequested)
    Q_PROPERTY(QString requestedHtml READ requestedHtml NOTIFY loadRequested)
public:
    explicit PNPWebPageHost(QObject *parent = nullptr);

    // The page that submits `formBody` (application/x-www-form-urlencoded) to `url` with POST.
    static QString postFormPage(const QUrl &url, const QByteArray &formBody);

    void loadUrl(const QUrl &url);
    void loadPost(const QUrl &url, const QByteArray &formBody);
    void runJavaScript(const QString &script);

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    bool bounces() const { return false; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    // The address of the last page that finished.
    QUrl url() const { return m_url; }

    // The last load asked for: its serial number (0: none yet), its address, and for a POST the page that
    // submits the form (to be loaded with the address as its base).
    int loadSerial() const { return m_loadSerial; }
    QUrl requestedUrl() const { return m_requestedUrl; }
    QString requestedHtml() const { return m_requestedHtml; }

    // ---- Reports of the view ----
    Q_INVOKABLE void didStartLoad(const QUrl &url);
    Q_INVOKABLE void didFinishLoad(const QUrl &url);
    // `errorCode` is PNPSignInRules::cancelledLoadErrorCode (-999) for a load stopped on purpose.
    Q_INVOKABLE void didFailLoad(const QUrl &url, int errorCode);
    // Whether the view may go to `url`; a web address elsewhere asked for by the page itself (not by a
    // frame inside it) is handed to the system's browser.
    Q_INVOKABLE bool acceptsNavigation(const QUrl &url, bool mainFrame);

signals:
    // ---- Requests to the view ----
    // A new load was asked for (see loadSerial()).
    void loadRequested();
    void javaScriptRequested(const QString &script);

    // ---- Page events, for the controller ----
    void pageStarted(const QUrl &url);
    void pageFinished(const QUrl &url);
    void pageFailed(const QUrl &url, int errorCode);

    void appearanceChanged();
    void widthChanged();

private:
    bool m_hidden = false;
    bool m_busy = false;
    qreal m_width = 0;
    QUrl m_url;
    int m_loadSerial = 0;
    QUrl m_requestedUrl;
    QString m_requestedHtml;
};
