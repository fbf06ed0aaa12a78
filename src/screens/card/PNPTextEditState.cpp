/*
 * Replaces the selection, clamped to the text and ordered in either direction, with the inserted
 * text.
 */
#include "PNPTextEditState.h"

#include <QtGlobal>

void PNPTextEditState::insertText(const QString &inserted)
{
    const int start = qBound(0, qMin(selectionStart, selectionEnd), int(text.size()));
    const int end = qBound(start, qMax(selectionStart, selectionEnd), int(text.size()));
    text.replace(start, end - start, inserted);
    selectionStart = selectionEnd = start + int(inserted.size());
}
