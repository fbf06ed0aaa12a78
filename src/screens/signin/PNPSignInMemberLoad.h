#pragma once

#include <QString>

#include <functional>

class PNPViewController;

namespace PNPSignInMemberLoad {

// The last step of every sign-in: the token the service gave becomes the authorization of the service
// context and of `screen` (whose requests then count as online); the member it belongs to is loaded
// ("/members/me") with `screen` as requestor; then the cookies are deleted, he becomes the authorized
// member, the authorization gets his identifier and is saved to the keychain, and `loaded` runs. A failed
// load runs `failed`. Neither runs once the screen is gone.
void adoptToken(const QString &token, PNPViewController *screen, std::function<void()> loaded,
    std::function<void()> failed);

} // namespace PNPSignInMemberLoad
