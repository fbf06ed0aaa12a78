#pragma once

#include "BoardContents.h"
#include "PNPStandardScreenContext.h"
#include "PNPTextMeasurer.h"
#include "ScreenTestEnvironment.h"

#include <memory>

// A launched application of the idiom, its text measured by `measurer`, online or not, with alice signed
// in as the admin of one cached board; `signedIn` stays empty when the board could not be saved.
inline std::unique_ptr<ScreenTestEnvironment> makeBoardAdminEnvironment(PNPDeviceProfile::Idiom idiom,
    bool online, const PNPTextMeasurer *measurer, BoardContents::SignedInBoard &signedIn)
{
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    auto environment = std::make_unique<ScreenTestEnvironment>(options);
    environment->screens()->context().textMeasurer = measurer;
    environment->network().set(true, online);
    signedIn = BoardContents::signInAsBoardAdmin(environment->pinloom());
    return environment;
}
