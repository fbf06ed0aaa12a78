#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// What a direct request answered: the status and body, and the address the answer finally came from after
// redirects (with the fragment a redirect gave it). `transportFailed` is set when no answer arrived at all.
struct PNPURLLoadResult {
    bool transportFailed = false;
    int statusCode = 0;
    QByteArray body;
    QUrl finalUrl;

    // No answer, or an answer of 400 or above: the sign-in screens' failure branch.
    bool isFailure() const { return transportFailed || statusCode >= 400; }
    QString bodyText() const { return QString::fromUtf8(body); }
};

// Requests sent directly, outside the service context's request bookkeeping (the sign-in POSTs): form
// bodies, a 30-second time-out, redirects followed within the same origin only (one to elsewhere is a
// transport failure), the answer delivered on the main thread.
class PNPURLLoader {
public:
    static constexpr int timeoutMs = 30000;

    virtual ~PNPURLLoader() = default;
    // `done` runs once, unless `context` was destroyed before the answer came.
    virtual void post(const QUrl &url, const QByteArray &formBody, QObject *context,
        std::function<void(const PNPURLLoadResult &)> done)
        = 0;
};

// The cookies of the sign-in pages and requests.
class PNPCookieStore {
public:
    virtual ~PNPCookieStore() = default;
    virtual void deleteAllCookies() = 0;
};

// Direct requests on QNetworkAccessManager, with a cookie jar of their own that deleteAllCookies() empties.
class PNPNetworkURLLoader : public QObject, public PNPURLLoader, public PNPCookieStore {
    Q_OBJECT
public:
    explicit PNPNetworkURLLoader(QObject *parent = nullptr);

    void post(const QUrl &url, const QByteArray &formBody, QObject *context,
        std::function<void(const PNPURLLoadResult &)> done) override;
    void deleteAllCookies() override;

private:
    QNetworkAccessManager *m_manager;
};
