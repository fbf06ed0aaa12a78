#pragma once

#include <QByteArrayView>

// Which link addresses the description page may carry.
namespace PNPSafeLinks {

// True when the address, exactly as the browser will see it (entities already decoded), starts with one of
// the schemes "http:", "https:", "ftp:" or "mailto:" (in any letter case). Everything else is refused:
// script and data addresses, but also relative ones, which would resolve against the page's own location.
bool isSafeLinkAddress(QByteArrayView utf8Address);

} // namespace PNPSafeLinks
