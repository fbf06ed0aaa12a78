/*
 * Keeps a stack of screens and sends every push and pop to the screen presenter of the current
 * context. That presenter decides the new stack and hands it back through replaceViewControllers.
 * The controller never changes the stack when asked; it only records the presenter's result. On
 * each change it makes itself the parent of every screen and notes how deep the old and new stacks
 * match, so a view can pop down to that depth and push the rest.
 */
#include "PNPNavigationController.h"

#include "PNPPresentation.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"
#include "PNPViewController.h"

PNPNavigationController::PNPNavigationController(PNPViewController *rootViewController, QObject *parent)
    : QObject(parent)
{
    // A null root leaves the stack empty, so topViewController and rootViewController return
    // nullptr until the presenter sets one; nothing shows yet, so the change is not animated.
    if (rootViewController)
        replaceViewControllers({ rootViewController }, false);
}

PNPNavigationController::~PNPNavigationController() = default;

PNPViewController *PNPNavigationController::topViewController() const
{
    return m_viewControllers.isEmpty() ? nullptr : m_viewControllers.last();
}

PNPViewController *PNPNavigationController::rootViewController() const
{
    return m_viewControllers.isEmpty() ? nullptr : m_viewControllers.first();
}

PNPScreenPresenter *PNPNavigationController::presenter() const
{
    // Read again on each call, so a test that swaps the context's presenter field redirects later
    // pushes; throws if no context was made current.
    return PNPScreenContext::shared().presenter;
}

void PNPNavigationController::pushViewController(PNPViewController *screen, bool animated)
{
    presenter()->pushViewController(this, screen, animated);
}

void PNPNavigationController::popViewControllerAnimated(bool animated)
{
    presenter()->popViewController(this, animated);
}

void PNPNavigationController::popToRootViewControllerAnimated(bool animated)
{
    // A null screen asks the presenter to pop down to the container's first screen.
    presenter()->popToViewController(this, nullptr, animated);
}

void PNPNavigationController::popToViewController(PNPViewController *screen, bool animated)
{
    presenter()->popToViewController(this, screen, animated);
}

PNPPresentation *PNPNavigationController::presentation() const
{
    return m_presentation;
}

void PNPNavigationController::setPresentation(PNPPresentation *presentation)
{
    m_presentation = presentation;
}

void PNPNavigationController::setNavigationBarHidden(bool hidden)
{
    // An unchanged value returns early, so navigationBarHiddenChanged fires only on a real change.
    if (hidden == m_navigationBarHidden)
        return;
    m_navigationBarHidden = hidden;
    emit navigationBarHiddenChanged();
}

void PNPNavigationController::replaceViewControllers(const QList<PNPViewController *> &screens, bool animated)
{
    for (PNPViewController *screen : screens) {
        screen->setParent(this);
        screen->setNavigationController(this);
    }
    // Counts the shared bottom of the stacks: old [A,B,C] and new [A,B,D] give 2, so a view pops C
    // and pushes D; new [X] gives 0 and replaces everything.
    qsizetype kept = 0;
    while (kept < m_viewControllers.size() && kept < screens.size()
        && m_viewControllers.at(kept) == screens.at(kept))
        ++kept;
    m_keptDepth = int(kept);
    m_viewControllers = screens;
    // viewControllersChanged is not emitted here; the presenter announces the change after calling
    // this.
    m_lastChangeAnimated = animated;
}
