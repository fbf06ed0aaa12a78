#pragma once

#include <QString>

namespace PNPStrings {

// The text without white space and line breaks at either end (Unicode white space, line and paragraph
// separators, tab, line feed, vertical tab, form feed, carriage return, next line).
QString trim(const QString &text);

// A file size for display: "Unknown Size" for a negative count, otherwise whole bytes, kilobytes, megabytes
// or gigabytes, whichever first gives a number under 1024 (rounded to hundredths, then cut to a whole
// number): 1536 gives "1 KB", 15,728,640 gives "15 MB".
QString stringWithBytes(qint32 bytes);

// The form of a text that searches compare: compatibility-decomposed, without combining marks, case-folded.
QString foldedForSearch(const QString &text);

// Whether `text` contains `searchText`, ignoring letter case and accents ("Café" contains "cafe"). A search
// text that folds to nothing (empty, or only accents) matches every text: a searched list shows everything
// until something is typed.
bool containsIgnoringCaseAndDiacritics(const QString &text, const QString &searchText);

} // namespace PNPStrings
