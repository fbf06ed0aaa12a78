#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// An action sheet (the phone's menus): a title and buttons, one of them possibly destructive and one the
// cancel button (-1: none); `completion` gets the index of the button chosen.
struct PNPActionSheet {
    QString title;
    QStringList buttons;
    int destructiveButtonIndex = -1;
    int cancelButtonIndex = -1;
    std::function<void(int buttonIndex)> completion;
};

class PNPActionSheetPresenter {
public:
    virtual ~PNPActionSheetPresenter() = default;
    virtual void showActionSheet(PNPActionSheet sheet) = 0;
};
