#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkDiskCache;

// The HTTP layer every service request goes through: the API base URL, default headers sent with every
// request (the "Authorization" header among them), and the response cache.
class PNPHttpClient : public QObject {
    Q_OBJECT
public:
    explicit PNPHttpClient(const QUrl &baseUrl, QObject *parent = nullptr);
    ~PNPHttpClient() override;

    QUrl baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QUrl &baseUrl) { m_baseUrl = baseUrl; }

    // Default headers are secrets-aware: their values are never logged.
    void setDefaultHeader(const QString &name, const QString &value) { m_defaultHeaders.insert(name, value); }
    QString defaultHeader(const QString &name) const { return m_defaultHeaders.value(name); }
    const QHash<QString, QString> &defaultHeaders() const { return m_defaultHeaders; }

    QNetworkAccessManager *networkAccessManager() const { return m_manager; }

    // Cancels every queued and running request; no callback runs for them.
    virtual void cancelAllRequests();
    void invalidateResponseCache();

signals:
    // Emitted by cancelAllRequests() so that the request layer drops what it queued.
    void allRequestsCancelled();

private:
    QUrl m_baseUrl;
    QHash<QString, QString> m_defaultHeaders;
    QNetworkAccessManager *m_manager;
    QNetworkDiskCache *m_cache;
};
