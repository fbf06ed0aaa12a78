#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class PNPUserDefaults;
class PNPinloom;

// A service context for socket tests: the custom site at the given address (a private local service,
// or an address where nothing listens) and a token as its authorization. No store, no keychain.
class LiveTestSite {
public:
    explicit LiveTestSite(const QString &siteUrl, const QString &token = QStringLiteral("0123456789abcdef"));
    ~LiveTestSite();

    PNPinloom *pinloom() const { return m_pinloom.get(); }

private:
    QTemporaryDir m_directory;
    std::unique_ptr<PNPUserDefaults> m_defaults;
    std::unique_ptr<PNPinloom> m_pinloom;
};
