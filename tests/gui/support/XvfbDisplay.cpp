/*
 * Makes sure a test has an X display. With none, it re-runs the whole process once under xvfb-run,
 * marked by an environment variable; with one, it selects the xcb platform.
 */
#include "XvfbDisplay.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>
#include <vector>

namespace XvfbDisplay {

bool ensure(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("PINLOOM_UNDER_XVFB")) {
        // Set before exec so the re-run process sees it and does not try xvfb-run again.
        qputenv("PINLOOM_UNDER_XVFB", "1");
        std::vector<char *> arguments;
        char xvfbRun[] = "xvfb-run";
        char automatic[] = "-a";
        char serverOption[] = "-s";
        char screen[] = "-screen 0 1280x1024x24 -nolisten tcp";
        arguments.insert(arguments.end(), { xvfbRun, automatic, serverOption, screen });
        for (int i = 0; i < argc; ++i)
            arguments.push_back(argv[i]);
        arguments.push_back(nullptr);
        // execvp returns only when it could not start the program.
        execvp(xvfbRun, arguments.data());
        return false; // xvfb-run is missing
    }
    // Under xvfb-run but still without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace XvfbDisplay
