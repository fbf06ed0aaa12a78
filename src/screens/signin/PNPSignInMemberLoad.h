#pragma once

#include <functional>

class PNPViewController;

namespace PNPSignInMemberLoad {

// The last step of every sign-in, once the new token is the service context's authorization: load the
// member it belongs to ("/members/me") with `screen` as requestor; then delete the cookies, make him the
// authorized member, give the authorization his identifier, save it to the keychain and run `loaded`.
// A failed load runs `failed`. Neither runs once the screen is gone.
void loadAuthorizedMember(
    PNPViewController *screen, std::function<void()> loaded, std::function<void()> failed);

} // namespace PNPSignInMemberLoad
