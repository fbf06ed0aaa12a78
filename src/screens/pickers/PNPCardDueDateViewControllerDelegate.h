#pragma once

class PNPCardDueDatePadViewController;

// The owner of the tablet's due-date popover, asked to close it after a save or a clear.
class PNPCardDueDateViewControllerDelegate {
public:
    virtual ~PNPCardDueDateViewControllerDelegate() = default;
    virtual void shouldDismissCardDueDateViewController(PNPCardDueDatePadViewController *controller) = 0;
};
