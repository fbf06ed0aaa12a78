#pragma once

#include "PNPBoardArchiveViewController.h"

#include <QtQml/qqmlregistration.h>

// The phone's archive, a modal screen over the board: the archived cards in one column.
class PNPBoardArchivePhoneViewController : public PNPBoardArchiveViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPBoardArchiveViewController::PNPBoardArchiveViewController;
    int columnCount() const override { return 1; }
    QString viewName() const override { return QStringLiteral("PNPBoardArchiveView"); }
};
