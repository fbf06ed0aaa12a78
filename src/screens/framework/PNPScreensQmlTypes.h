#pragma once

// Registers the screens' C++ types that views make themselves (the shared controls' rules) in the QML
// module "Pinloom.Framework" 1.0. Controllers are handed to views as objects and need no registration.
namespace PNPScreensQmlTypes {
void registerTypes();
}
