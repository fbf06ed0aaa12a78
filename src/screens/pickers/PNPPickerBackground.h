#pragma once

// The background a list picker takes from the screen that opens it: the phone card screen's colour, or
// white in a tablet popover. It must be chosen before the picker's view loads.
enum class PNPPickerBackground { Unset, CardScreen, White };
