#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class PNPBoard;
class PNPCard;
class PNPViewController;
class PinloomShell;

// Drives the application through its screens without anybody at the keyboard and writes a picture of the
// window for each step that names one ("<layout>-<nn>-<name>.png"). A step does something (press a
// button, sign in), waits until its `ready` test holds (at most 30 seconds), lets the views settle, and
// takes its picture. Each area of screens adds its steps in PinloomTourSteps.cpp.
class PinloomTour : public QObject {
    Q_OBJECT
public:
    struct Step {
        QString picture; // empty: no picture
        std::function<void()> action;
        std::function<bool()> ready;
    };

    PinloomTour(PinloomShell *shell, const QString &folder, QObject *parent = nullptr);

    void addStep(const QString &picture, std::function<void()> action, std::function<bool()> ready);
    // Runs the steps; `finished` tells whether every step became ready and every picture was written.
    void start();

    PinloomShell *shell() const { return m_shell; }
    // The top screen of the top container.
    PNPViewController *topScreen() const;
    template <class Screen> Screen *top() const { return qobject_cast<Screen *>(topScreen()); }
    // The root container's first screen.
    PNPViewController *rootScreen() const;
    QStringList picturesWritten() const { return m_written; }

signals:
    void finished(bool ok);

private:
    void runStep(int index);
    void waitUntilReady(int index, int attemptsLeft);
    void takePicture(int index);

    PinloomShell *m_shell;
    QString m_folder;
    QList<Step> m_steps;
    QStringList m_written;
    int m_pictureNumber = 0;
    bool m_ok = true;
};

namespace PinloomTourSteps {
// The sign-in screens: log-in options, site selector, log in (with a refusal), Google, forgot password,
// sign up (with a refusal), terms, then a password log-in with `username` and `password` to the home screen
// and its failure report.
void addSignInSteps(PinloomTour &tour, const QString &username, const QString &password);
// From the home screen: the boards list (phone: grouped, searched, searched without a match; tablet: open
// and archived boards).
void addBoardsSteps(PinloomTour &tour);
// A list column holding every kind of card tile, on a screen of its own, its add-card editor, and the
// column on a read-only board.
void addListColumnSteps(PinloomTour &tour);
// A demo board on the board screen, and the panel of a board the service does not know.
void addBoardScreenSteps(PinloomTour &tour);
// On a demo board: the add-list form, a column's menu, and the board's archive (cards, then lists).
void addBoardListsSteps(PinloomTour &tour);
// The board's layouts: the phone zoomed in with its page indicator, in landscape and adding a card; the
// tablet's popovers (also after a turn) and the keyboard's focus.
void addBoardLayoutSteps(PinloomTour &tour);
// The phone's card screen (the tablet's: addCardPadSteps).
void addCardSteps(PinloomTour &tour);
// The tablet's card screen: each dock of its toolbar, each tab, the description editor, and each popover
// of its toolbar.
void addCardPadSteps(PinloomTour &tour);
// The checklists screen and the card pickers, on both layouts.
void addChecklistAndPickerSteps(PinloomTour &tour);

// The demo board "Product Roadmap" as the store has it, and its open card with the most details.
PNPBoard *demoBoard();
PNPCard *richestCard(PNPBoard *board);
// The settings with each chooser, the add-members screen in each way, a member's screen and its roles.
void addBoardAdminSteps(PinloomTour &tour);
} // namespace PinloomTourSteps
