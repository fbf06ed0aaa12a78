#pragma once

#include "PNPAddressBook.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class PNPContactInviteViewController;

class PNPContactInviteViewControllerDelegate {
public:
    virtual ~PNPContactInviteViewControllerDelegate() = default;
    virtual void contactInviteViewControllerShouldInviteMember(
        PNPContactInviteViewController *invite, const QString &fullName, const QString &email)
        = 0;
};

// "Invite": a person of the address book invited by e-mail, with a full name and one of his addresses
// (another chosen from the "Email Select" list when he has several). The name needs four characters and
// the address must look like one before the delegate is asked to invite him.
class PNPContactInviteViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged)
    Q_PROPERTY(bool emailSelectable READ isEmailSelectable CONSTANT)
    Q_PROPERTY(QString firstResponder READ firstResponder NOTIFY firstResponderChanged)
public:
    explicit PNPContactInviteViewController(const PNPAddressBookPerson &person, QObject *parent = nullptr);

    const PNPAddressBookPerson &person() const { return m_person; }
    QStringList cachedEmails() const { return m_person.emails; }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    QString fullName() const { return m_fullName; }
    void setFullName(const QString &name);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    // He has two or more addresses to choose from.
    bool isEmailSelectable() const { return m_person.emails.size() >= 2; }
    // "fullName", "email" or empty: the field that has the keyboard.
    QString firstResponder() const { return m_firstResponder; }

    // Opens the "Email Select" list; choosing fills the e-mail field and comes back.
    Q_INVOKABLE void didTapEmailDetailButton();
    // "Invite to board", or Return in the e-mail field.
    Q_INVOKABLE void didTapInviteButton();

    void viewDidAppear(bool animated) override;

signals:
    void fieldsChanged();
    void firstResponderChanged();

private:
    void setFirstResponder(const QString &field);

    PNPAddressBookPerson m_person;
    QString m_fullName;
    QString m_email;
    QString m_firstResponder;
    PNPWeakDelegate<PNPContactInviteViewControllerDelegate> m_delegate;
};
