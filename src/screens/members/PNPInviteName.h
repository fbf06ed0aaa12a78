#pragma once

#include <QString>

// The temporary full name offered for a person invited by e-mail: the part of the address before "@",
// split at ".", "+", "_", "-" and spaces, each piece capitalized, joined by single spaces
// ("jane.doe-smith@example.com" gives "Jane Doe Smith").
namespace PNPInviteName {

QString fullNameFromEmail(const QString &email);

// Temporary names and names of invited contacts have at least this many characters once trimmed.
constexpr int minimumFullNameLength = 4;

} // namespace PNPInviteName
