#include "PNPScreensQmlTypes.h"

#include "PNPGridViewLayout.h"
#include "PNPReasonableTableViewCellState.h"
#include "PNPSlideButtonModel.h"

#include <QtQml>

namespace PNPScreensQmlTypes {

void registerTypes()
{
    constexpr const char *uri = "Pinloom.Framework";
    qmlRegisterType<PNPSlideButtonModel>(uri, 1, 0, "PNPSlideButtonModel");
    qmlRegisterType<PNPGridViewLayout>(uri, 1, 0, "PNPGridViewLayout");
    qmlRegisterType<PNPReasonableTableViewCellState>(uri, 1, 0, "PNPReasonableTableViewCellState");
}

} // namespace PNPScreensQmlTypes
