#pragma once

#include <QRectF>

#include <functional>

class PNPNavigationController;
class PNPViewController;

// How a navigation container is shown over the screens below it: covering the window (the screens below
// leave the display), as a centred sheet, or as a popover pointing at an anchor (the screens below stay).
enum class PNPPresentationStyle { FullScreen, FormSheet, Popover };

// Arrow directions a popover may point with (combinable).
enum PNPPopoverArrowDirection : int {
    ArrowUp = 1,
    ArrowDown = 2,
    ArrowLeft = 4,
    ArrowRight = 8,
    ArrowAny = 15
};

// Everything that changes which screens are shown: the window's root container, pushes and pops inside a
// container, presenting and dismissing containers. Screens call it (mostly through their navigation
// container); the window's implementation runs the screens' appearance events in order, and tests can
// put their own in its place. Changes requested while one is being made are made after it, in order.
class PNPScreenPresenter {
public:
    virtual ~PNPScreenPresenter() = default;

    // The window's root container (taken over).
    virtual void setRootNavigationController(PNPNavigationController *container) = 0;
    virtual PNPNavigationController *rootNavigationController() const = 0;

    virtual void pushViewController(
        PNPNavigationController *container, PNPViewController *screen, bool animated)
        = 0;
    virtual void popViewController(PNPNavigationController *container, bool animated) = 0;
    // Pops down to `screen` (nullptr: to the container's first screen).
    virtual void popToViewController(
        PNPNavigationController *container, PNPViewController *screen, bool animated)
        = 0;

    // Presents `container` (taken over) over `presenting`, the container of the screen that asks.
    virtual void presentNavigationController(PNPNavigationController *container,
        PNPNavigationController *presenting, PNPPresentationStyle style, bool animated,
        std::function<void()> completion = {})
        = 0;
    // `anchor` is in window coordinates; `arrowDirections` combines PNPPopoverArrowDirection values.
    virtual void presentPopover(PNPNavigationController *container, PNPNavigationController *presenting,
        const QRectF &anchor, int arrowDirections, bool animated)
        = 0;
    // Dismisses a presented container with everything presented over it.
    virtual void dismissNavigationController(
        PNPNavigationController *container, bool animated, std::function<void()> completion = {})
        = 0;
    // The container presented over `presenting`, if any.
    virtual PNPNavigationController *presentedNavigationController(
        PNPNavigationController *presenting) const = 0;

    // Dismisses every presented container and pops the root container to its first screen (after a log-out).
    virtual void returnToRootScreen(bool animated) = 0;
};
