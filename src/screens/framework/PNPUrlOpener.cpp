/*
 * Hands the address to QDesktopServices, the system's handler.
 */
#include "PNPUrlOpener.h"

#include <QDesktopServices>

void PNPDesktopUrlOpener::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
