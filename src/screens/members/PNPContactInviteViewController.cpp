/*
 * Holds the invite form's two fields, seeded from the person's composite name and first address,
 * and which field should have the keyboard. Tapping the address detail pushes a list of the
 * person's addresses; choosing one sets the field and pops back here. Inviting trims both fields
 * and checks them in order. The first failure shows an alert and moves the keyboard to that field.
 * Only when both pass does the delegate get the trimmed values.
 */
#include "PNPContactInviteViewController.h"

#include "PNPChoiceListViewController.h"
#include "PNPInviteName.h"
#include "PNPNavigationController.h"
#include "PNPStrings.h"
#include "PNPUtils.h"

using namespace Qt::Literals::StringLiterals;

PNPContactInviteViewController::PNPContactInviteViewController(
    const PNPAddressBookPerson &person, QObject *parent)
    : PNPViewController(parent)
    , m_person(person)
    , m_fullName(person.compositeName)
    , m_email(person.emails.value(0))
{
    setTitle(u"Invite"_s);
}

void PNPContactInviteViewController::setFullName(const QString &name)
{
    if (name == m_fullName)
        return;
    m_fullName = name;
    emit fieldsChanged();
}

void PNPContactInviteViewController::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    emit fieldsChanged();
}

void PNPContactInviteViewController::setFirstResponder(const QString &field)
{
    // Emits even when the field is unchanged, so each failed invite announces the field again.
    m_firstResponder = field;
    emit firstResponderChanged();
}

void PNPContactInviteViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    setFirstResponder(u"fullName"_s);
}

void PNPContactInviteViewController::didTapEmailDetailButton()
{
    if (!isEmailSelectable() || !navigationController())
        return;
    QList<PNPChoiceListModel::Row> rows;
    for (const QString &email : m_person.emails)
        rows.append({ email, {}, {}, email == m_email });
    auto *list = new PNPChoiceListViewController(u"Email Select"_s, rows, [this](int row) {
        // value() turns an out-of-range row into an empty address rather than failing.
        setEmail(m_person.emails.value(row));
        navigationController()->popToViewController(this, true);
    });
    navigationController()->pushViewController(list, true);
}

void PNPContactInviteViewController::didTapInviteButton()
{
    const QString fullName = PNPStrings::trim(m_fullName);
    // Length is counted after trimming, so spaces around a short name don't make it pass.
    if (fullName.size() < PNPInviteName::minimumFullNameLength) {
        showAlert(u"Invalid Full Name"_s,
            u"Full name must be at least %1 characters long."_s.arg(PNPInviteName::minimumFullNameLength));
        // Returning the void call ends the method here, so the address is not checked until the
        // name passes.
        return setFirstResponder(u"fullName"_s);
    }
    const QString email = PNPStrings::trim(m_email);
    if (!PNPUtils::isProbablyAnEmailAddress(email)) {
        showAlert(u"Invalid Email"_s, u"You must enter a valid email address to invite."_s);
        return setFirstResponder(u"email"_s);
    }
    // The delegate receives the trimmed values, while the fields keep what was typed.
    if (m_delegate)
        m_delegate->contactInviteViewControllerShouldInviteMember(this, fullName, email);
}
