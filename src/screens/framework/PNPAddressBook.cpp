/*
 * Reads a vCard file into a list of people once, when the book is built, and answers every later
 * query from that list. The constructor stores a problem message instead of people when the path
 * is empty, is not a readable regular file, or is larger than maxFileBytes. authorization() and
 * requestAccess() both follow from whether that message is empty. parse() first joins folded
 * lines, then reads the properties between BEGIN:VCARD and END, keeping only FN, N and EMAIL.
 */
#include "PNPAddressBook.h"

#include "PNPStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

QString unescaped(QString value)
{
    // The newline escapes are replaced first: the general rule below would otherwise turn "\n"
    // into a bare "n".
    value.replace(u"\\n"_s, u" "_s).replace(u"\\N"_s, u" "_s);
    // Matches a backslash and the one character after it; the replacement keeps only that
    // character, so "Doe\, Jane" becomes "Doe, Jane".
    static const QRegularExpression escape(u"\\\\(.)"_s);
    return value.replace(escape, u"\\1"_s).trimmed();
}

} // namespace

PNPVCardAddressBook::PNPVCardAddressBook(const QString &filePath)
{
    if (filePath.isEmpty()) {
        m_problem = u"No address book file is set."_s;
        return;
    }
    QFile file(filePath);
    // isFile() rejects missing paths and directories before the file is opened.
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_problem = u"The address book file %1 cannot be read."_s.arg(filePath);
        return;
    }
    // The size is checked before anything is read, so a file over the limit leaves m_people empty.
    if (file.size() > maxFileBytes) {
        m_problem = u"The address book file %1 is too large."_s.arg(filePath);
        return;
    }
    m_people = parse(file.readAll());
}

PNPAddressBook::Authorization PNPVCardAddressBook::authorization() const
{
    // The only failure this book knows is the file, so it reports Restricted and never Denied or
    // NotDetermined.
    return m_problem.isEmpty() ? Authorization::Authorized : Authorization::Restricted;
}

void PNPVCardAddressBook::requestAccess(std::function<void(bool)> answered)
{
    // Answers at once, before returning, and without asking anyone.
    answered(m_problem.isEmpty());
}

QList<PNPAddressBookPerson> PNPVCardAddressBook::peopleMatchingName(const QString &name) const
{
    QList<PNPAddressBookPerson> matching;
    for (const PNPAddressBookPerson &person : m_people) {
        if (PNPStrings::containsIgnoringCaseAndDiacritics(person.compositeName, name))
            matching.append(person);
    }
    return matching;
}

QList<PNPAddressBookPerson> PNPVCardAddressBook::parse(const QByteArray &vcards)
{
    // Folded lines continue with a space or a tab.
    QStringList lines;
    // Any line-ending style splits lines. A line starting with a space or tab joins the previous
    // one, minus that one character. Such a line at the very start is kept on its own.
    for (const QString &raw : QString::fromUtf8(vcards).split(QRegularExpression(u"\r\n|\n|\r"_s))) {
        if ((raw.startsWith(u' ') || raw.startsWith(u'\t')) && !lines.isEmpty())
            lines.last().append(raw.mid(1));
        else
            lines.append(raw);
    }
    QList<PNPAddressBookPerson> people;
    std::optional<PNPAddressBookPerson> card;
    QString structuredName;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype colon = line.indexOf(u':');
        // Skips lines with no colon, or with a colon first and so no property name.
        if (colon <= 0)
            continue;
        const QStringList parameters = line.left(colon).split(u';');
        // A property may carry a group ("item1.EMAIL").
        const QString property = parameters.first().section(u'.', -1).toUpper();
        const QString value = line.mid(colon + 1);
        // A new BEGIN drops any card still open, with what it had gathered.
        if (property == u"BEGIN"_s && value.trimmed().compare(u"VCARD"_s, Qt::CaseInsensitive) == 0) {
            card = PNPAddressBookPerson();
            structuredName.clear();
        } else if (!card) {
            continue;
        } else if (property == u"END"_s) {
            // FN wins over N, whichever comes first. END's value is not checked.
            if (card->compositeName.isEmpty())
                card->compositeName = structuredName;
            people.append(*card);
            card.reset();
            // Stops at maxPeople cards; the rest of the file is ignored.
            if (people.size() >= maxPeople)
                break;
        } else if (property == u"FN"_s) {
            card->compositeName = unescaped(value);
        } else if (property == u"N"_s) {
            // N is family;given;additional. It is reordered to given, additional, family, and
            // blank parts are dropped: "Doe;Jane;Q" gives "Jane Q Doe", and "Doe;;" gives "Doe".
            const QStringList parts = value.split(u';');
            structuredName = unescaped(QStringList { parts.value(1), parts.value(2), parts.value(0) }
                                           .filter(QRegularExpression(u"\\S"_s))
                                           .join(u' '));
        } else if (property == u"EMAIL"_s) {
            // Addresses keep file order; duplicates are kept, blank ones dropped.
            if (const QString email = unescaped(value); !email.isEmpty())
                card->emails.append(email);
        }
    }
    return people;
}
