#pragma once

#include "PNPActionCellMetrics.h"

#include <QString>

// A comment written on this device that waits for delivery: the signed-in member's picture, the text in its
// box and the status "queued". It cannot be chosen.
namespace PNPLocalCommentCell {

QString reuseIdentifier();
QString statusText();
// The text's box (as an action's comment box) between the row's paddings, with the status line below it; at
// least as high as the picture.
qreal heightForText(const QString &text, qreal width, const PNPActionCellMetrics &metrics);

} // namespace PNPLocalCommentCell
