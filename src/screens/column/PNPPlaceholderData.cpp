/*
 * Picks an ordering position from optional neighbours; for example, 100 and 300 give 200.
 */
#include "PNPPlaceholderData.h"

double PNPPlaceholderData::positionBetween(std::optional<double> before, std::optional<double> after)
{
    if (before && after)
        return (*before + *after) / 2;
    if (after)
        return *after / 2;
    if (before)
        return *before + positionStep;
    return positionStep;
}
