/*
 * Registers the framework's C++ types under one QML module at version 1.0. Types QML may create
 * come first. Then come the types that QML may only name, because the controllers make them.
 */
#include "PNPScreensQmlTypes.h"

#include "PNPBadgeView.h"
#include "PNPBoardColumns.h"
#include "PNPGridViewLayout.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListCardsModel.h"
#include "PNPListColumnViewController.h"
#include "PNPListView.h"
#include "PNPReasonableTableViewCellState.h"
#include "PNPSlideButtonModel.h"
#include "PNPSmartContentImageView.h"

#include <QtQml>

namespace PNPScreensQmlTypes {

void registerTypes()
{
    constexpr const char *uri = "Pinloom.Framework";
    qmlRegisterType<PNPSlideButtonModel>(uri, 1, 0, "PNPSlideButtonModel");
    qmlRegisterType<PNPGridViewLayout>(uri, 1, 0, "PNPGridViewLayout");
    qmlRegisterType<PNPReasonableTableViewCellState>(uri, 1, 0, "PNPReasonableTableViewCellState");
    qmlRegisterType<PNPSmartContentImageView>(uri, 1, 0, "PNPSmartContentImageView");
    // The reason QML reports when something tries to create one of the uncreatable types below.
    const QString madeInCpp = QStringLiteral("Made by the controllers");
    qmlRegisterUncreatableType<PNPListCardTableViewCell>(uri, 1, 0, "PNPListCardTableViewCell", madeInCpp);
    qmlRegisterUncreatableType<PNPListCardsModel>(uri, 1, 0, "PNPListCardsModel", madeInCpp);
    qmlRegisterUncreatableType<PNPListView>(uri, 1, 0, "PNPListView", madeInCpp);
    qmlRegisterUncreatableType<PNPBoardColumns>(uri, 1, 0, "PNPBoardColumns", madeInCpp);
    qmlRegisterUncreatableType<PNPListColumnViewController>(
        uri, 1, 0, "PNPListColumnViewController", madeInCpp);
    // Only the meta-object is registered, so QML gets PNPBadgeView's enumerations and can make no
    // instances.
    qmlRegisterUncreatableMetaObject(PNPBadgeView::staticMetaObject, uri, 1, 0, "PNPBadgeView", madeInCpp);
}

} // namespace PNPScreensQmlTypes
