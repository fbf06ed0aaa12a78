#pragma once

// Web views need a display with GL: a test that shows one runs itself again under xvfb-run when there is
// no display, then uses the X11 platform. Call first thing in main(); returns false when no display can be
// had (the caller then skips).
namespace XvfbDisplay {
bool ensure(int argc, char **argv);
}
