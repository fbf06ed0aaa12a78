#pragma once

class PNPBoard;
class PNPBoardViewController;

// What the board screen tells the screen that opened it.
class PNPBoardViewControllerDelegate {
public:
    virtual ~PNPBoardViewControllerDelegate() = default;
    // The member wants to leave the board; the delegate removes the screen.
    virtual void shouldDismissBoardViewController(PNPBoardViewController *boardScreen) = 0;
    // The screen now shows another board.
    virtual void boardViewControllerDidChangeBoard(PNPBoardViewController *boardScreen, PNPBoard *board) = 0;
    // The tablet's notifications changed (read or loaded).
    virtual void boardViewControllerDidChangeNotifications(PNPBoardViewController *) { }
};
