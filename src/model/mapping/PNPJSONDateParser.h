#pragma once

#include <QDateTime>

#include <string_view>

// Reads the dates the service sends. A string is tried as a plain decimal number of seconds since
// 1970-01-01 UTC, then as "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'", "yyyy-MM-dd'T'HH:mm:ss'Z'" and "MM/dd/yyyy" (all
// UTC), then as any ISO 8601 date and time (UTC unless it names an offset); the first that parses wins.
class PNPJSONDateParser {
public:
    // An invalid date when the text is none of the accepted forms.
    static QDateTime dateFromString(std::string_view text);
    // An invalid date for a value outside the years 1 to 9999.
    static QDateTime dateFromSecondsSince1970(double seconds);
};
