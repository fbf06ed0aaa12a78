#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The background a list picker takes from the screen that opens it: the phone card screen's colour, or
// white in a tablet popover. It must be chosen before the picker's view loads.
class PNPPickerBackground {
    Q_GADGET
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Color { Unset, CardScreen, White };
    Q_ENUM(Color)
};
