#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// Compares names the way the lists on screen order them: by the user's locale, ignoring case.
int localizedCaseInsensitiveCompare(const QString &a, const QString &b);

// The objects in the order of `less`, keeping the order of equal ones.
template <class T, class Less> QList<T *> sortedBy(QList<T *> objects, Less less)
{
    std::stable_sort(objects.begin(), objects.end(), less);
    return objects;
}

template <class T> QList<T *> sortedByNameCaseInsensitive(const QList<T *> &objects)
{
    return sortedBy(objects,
        [](const T *a, const T *b) { return localizedCaseInsensitiveCompare(a->name(), b->name()) < 0; });
}

template <class T> QList<T *> sortedNewestFirst(const QList<T *> &objects)
{
    return sortedBy(objects, [](const T *a, const T *b) { return a->date() > b->date(); });
}
