#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A person of the address book: the name it shows for him and his e-mail addresses.
struct PNPAddressBookPerson {
    QString compositeName;
    QStringList emails;
    bool operator==(const PNPAddressBookPerson &) const = default;
};

// The device's address book as the screens use it: whether the member let the application read it, and
// its people. On the desktop it is a vCard file named in the settings (PNPVCardAddressBook).
class PNPAddressBook {
public:
    enum class Authorization { NotDetermined, Restricted, Denied, Authorized };

    virtual ~PNPAddressBook() = default;
    virtual Authorization authorization() const = 0;
    // Asks the member once; `answered` gets whether reading is allowed.
    virtual void requestAccess(std::function<void(bool granted)> answered) = 0;
    virtual QList<PNPAddressBookPerson> allPeople() const = 0;
    // People whose name contains the text, ignoring case and accents.
    virtual QList<PNPAddressBookPerson> peopleMatchingName(const QString &name) const = 0;
    // Why the people cannot be read, when they cannot; empty otherwise.
    virtual QString problem() const = 0;
};

// The people of a vCard file (version 2.1, 3.0 or 4.0): each card's formatted name (else its given and
// family names) and e-mail addresses. A file that is not named, missing, unreadable or larger than
// maxFileBytes cannot be read: the book is restricted and `problem()` says why. Lines that are not
// understood are skipped, so a damaged file yields the cards that can be read.
class PNPVCardAddressBook : public PNPAddressBook {
public:
    static constexpr qint64 maxFileBytes = 4 * 1024 * 1024;
    static constexpr int maxPeople = 10000;

    explicit PNPVCardAddressBook(const QString &filePath);

    Authorization authorization() const override;
    void requestAccess(std::function<void(bool granted)> answered) override;
    QList<PNPAddressBookPerson> allPeople() const override { return m_people; }
    QList<PNPAddressBookPerson> peopleMatchingName(const QString &name) const override;
    QString problem() const override { return m_problem; }

    static QList<PNPAddressBookPerson> parse(const QByteArray &vcards);

private:
    QList<PNPAddressBookPerson> m_people;
    QString m_problem;
};
