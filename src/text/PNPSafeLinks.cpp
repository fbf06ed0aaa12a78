#include "PNPSafeLinks.h"

#include <array>

namespace PNPSafeLinks {

bool isSafeLinkAddress(QByteArrayView utf8Address)
{
    // Compared byte for byte: a tab, a new line or an entity inside the scheme makes it unsafe here, even
    // where a browser would strip it and see "javascript:".
    static constexpr std::array<QByteArrayView, 4> safeSchemes { "http:", "https:", "ftp:", "mailto:" };
    for (QByteArrayView scheme : safeSchemes) {
        if (utf8Address.size() >= scheme.size()
            && utf8Address.first(scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace PNPSafeLinks
