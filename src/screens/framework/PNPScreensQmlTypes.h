#pragma once

// Registers the screens' C++ types in the QML module "Pinloom.Framework" 1.0: those views make themselves
// (the shared controls' rules, the cover's content mode), and the tile and column types views name in
// their properties and enumerations.
namespace PNPScreensQmlTypes {
void registerTypes();
}
