#pragma once

#include "PNPBoardArchiveViewController.h"

#include <QtQml/qqmlregistration.h>

// The tablet's archive, a form sheet over the board: the archived cards in two columns.
class PNPBoardArchivePadViewController : public PNPBoardArchiveViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPBoardArchiveViewController::PNPBoardArchiveViewController;
    int columnCount() const override { return 2; }
    QString viewName() const override { return QStringLiteral("PNPBoardArchiveView"); }
};
