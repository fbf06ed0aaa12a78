#pragma once

#include <QString>

#include <atomic>
#include <memory>

// One secret item in the platform's secure store (the Secret Service on Linux, through qtkeychain): an
// account name and its secret, both strings. The item is read once when the wrapper is made and written
// whenever a value set differs from the one held; reset deletes it. An item never written reads as empty
// strings. When no secure store can be reached, values live in memory for this run only: a secret is
// never written anywhere in the clear.
//
// The store is spoken to on a thread of its own, one request after another in the order they were asked
// for. Writes and deletions go on in the background, so that no caller waits on them and no other event
// runs in the middle of a sign-in or a log-out; the values held answer at once. Reading an item waits for
// the writes of it asked for before, and a wrapper that goes away waits for its own.
class PNPKeychainItemWrapper {
public:
    // `identifier` names the item (the application's reverse-domain identifier).
    explicit PNPKeychainItemWrapper(const QString &identifier);
    // Starts reading the item, so that a launch goes on with other work meanwhile. The next wrapper made
    // for the item takes what was read (waiting for it if needed), unless a write or deletion of the item
    // was asked for in between.
    static void readAhead(const QString &identifier);
    ~PNPKeychainItemWrapper();
    PNPKeychainItemWrapper(const PNPKeychainItemWrapper &) = delete;
    PNPKeychainItemWrapper &operator=(const PNPKeychainItemWrapper &) = delete;

    QString account() const { return m_account; }
    QString secret() const { return m_secret; }
    void setAccount(const QString &account);
    void setSecret(const QString &secret);
    // Deletes the item ("not found" is no failure) and empties every value held.
    void resetKeychainItem();

    // False once the secure store failed to answer; values are then kept in memory only.
    bool isSecureStoreAvailable() const { return *m_available; }

private:
    void read();
    void write();

    QString m_identifier;
    QString m_account;
    QString m_label;
    QString m_description;
    QString m_secret;
    // Shared with the writes under way, which clear it when the store fails.
    std::shared_ptr<std::atomic<bool>> m_available = std::make_shared<std::atomic<bool>>(true);
};
