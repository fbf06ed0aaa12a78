/*
 * Compares strings with one collator per thread, built once with case ignored and with the default
 * locale at its first use.
 */
#include "PNPSorting.h"

#include <QCollator>

int localizedCaseInsensitiveCompare(const QString &a, const QString &b)
{
    thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}
