#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The user defaults: small persistent settings on QSettings. Keys the system uses are constants here.
class PNPUserDefaults {
public:
    static inline const QString targetSiteKey = QStringLiteral("PNPinloomTargetSite");
    static inline const QString databaseVersionKey = QStringLiteral("databaseVersion");
    static inline const QString customSiteUrlKey = QStringLiteral("PNPinloomCustomSiteUrl");
    // The vCard file that stands in for the device's address book.
    static inline const QString addressBookFileKey = QStringLiteral("PNPAddressBookFile");

    // The application's settings, or those of the given INI file (tests keep theirs in a temporary folder).
    explicit PNPUserDefaults(const QString &filePath = {});

    int integerForKey(const QString &key) const { return m_settings->value(key, 0).toInt(); }
    QString stringForKey(const QString &key) const { return m_settings->value(key).toString(); }
    bool hasKey(const QString &key) const { return m_settings->contains(key); }
    void setValue(const QString &key, const QVariant &value) { m_settings->setValue(key, value); }
    void synchronize() { m_settings->sync(); }

private:
    std::unique_ptr<QSettings> m_settings;
};
