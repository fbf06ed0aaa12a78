#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// An alert: title, message and buttons; `completion` gets the index of the button chosen.
struct PNPAlert {
    QString title;
    QString message;
    QStringList buttons;
    std::function<void(int buttonIndex)> completion;
};

// Shows alerts. Screens call it; the window shows them one at a time; tests read and answer them.
class PNPAlertPresenter {
public:
    virtual ~PNPAlertPresenter() = default;
    virtual void showAlert(PNPAlert alert) = 0;

    // An alert with the single button "OK" and no completion.
    void showAlert(const QString &title, const QString &message)
    {
        showAlert(PNPAlert { title, message, { QStringLiteral("OK") }, {} });
    }
};
