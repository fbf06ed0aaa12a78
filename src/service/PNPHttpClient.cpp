#include "PNPHttpClient.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

PNPHttpClient::PNPHttpClient(const QUrl &baseUrl, QObject *parent)
    : QObject(parent), m_baseUrl(baseUrl), m_manager(new QNetworkAccessManager(this)), m_cache(new QNetworkDiskCache(this))
{
    m_cache->setCacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                   .filePath(QStringLiteral("http")));
    m_manager->setCache(m_cache);
    m_manager->setTransferTimeout(30000);
}

PNPHttpClient::~PNPHttpClient() = default;

void PNPHttpClient::cancelAllRequests()
{
    emit allRequestsCancelled();
}

void PNPHttpClient::invalidateResponseCache()
{
    m_cache->clear();
}
