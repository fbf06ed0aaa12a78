#pragma once

#include <QList>
#include <QString>

class PNPBoard;

// How a board appears in the boards lists: its visibility mark, its name matched against a search, and
// the columns of its thumbnail.
namespace PNPBoardPresentation {

// "private", "org" or "public"; empty when the visibility is the usual one (org for a board of an
// organization, private for a personal one), which shows no mark.
QString unusualVisibility(const PNPBoard *board);

// The text folded for a search that ignores letter case and accents ("Rōadmap" matches "road").
QString foldedForSearch(const QString &text);
bool nameContains(const PNPBoard *board, const QString &search);

// The height fractions (0.1 to 1) of the thumbnail's columns: one per open list (at most four) for a board
// opened on this device, else the placeholder columns 0.2, 0.5, 0.8.
QList<double> thumbnailColumns(const PNPBoard *board);

} // namespace PNPBoardPresentation
