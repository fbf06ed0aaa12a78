#pragma once

#include <QString>

// One secret item in the platform's secure store (the Secret Service on Linux, through qtkeychain): an
// account name and its secret, both strings. The item is read once when the wrapper is made and written
// whenever a value set differs from the one held; reset deletes it. An item never written reads as empty
// strings. When no secure store can be reached, values live in memory for this run only: a secret is
// never written anywhere in the clear.
class PNPKeychainItemWrapper {
public:
    // `identifier` names the item (the application's reverse-domain identifier).
    explicit PNPKeychainItemWrapper(const QString &identifier);

    QString account() const { return m_account; }
    QString secret() const { return m_secret; }
    void setAccount(const QString &account);
    void setSecret(const QString &secret);
    // Deletes the item ("not found" is no failure) and empties every value held.
    void resetKeychainItem();

    // False once the secure store failed to answer; values are then kept in memory only.
    bool isSecureStoreAvailable() const { return m_available; }

private:
    void read();
    void write();

    QString m_identifier;
    QString m_account;
    QString m_label;
    QString m_description;
    QString m_secret;
    bool m_available = true;
};
