/*
 * Keeps the window's stack of containers: the root and the presentations over it, bottom to top.
 * Every public change is queued through enqueue() and made by transition(), which compares the
 * visible screens before and after. It sends the appearance events, updates each container's
 * on-screen flag, and tells the views through signals and the presentation rows. Only then does it
 * free the screens and containers that the change removed. Changes asked for during those events
 * run afterwards, in the order asked.
 */
#include "PNPWindowPresenter.h"

#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPViewController.h"

PNPWindowPresenter::PNPWindowPresenter(QObject *parent)
    : QObject(parent)
    , m_presentationRows(new PNPPresentationListModel(this))
{
}

PNPWindowPresenter::~PNPWindowPresenter()
{
    // Containers go first, while the screens' presenter still exists.
    for (PNPPresentation *presentation : std::as_const(m_presentations))
        delete presentation->container();
    qDeleteAll(m_presentations);
    // m_root is a QPointer, so it is null here if the root container was already destroyed.
    delete m_root;
}

PNPNavigationController *PNPWindowPresenter::rootNavigationController() const
{
    return m_root;
}

void PNPWindowPresenter::enqueue(std::function<void()> change)
{
    // A change asked for while another runs only joins the queue. For example, a push asked for
    // from a viewWillAppear is made after the current transition ends.
    m_queue.append(std::move(change));
    if (m_busy)
        return;
    m_busy = true;
    // Each item is taken off before it runs, so items it queues go behind it and run in the same
    // loop.
    while (!m_queue.isEmpty())
        m_queue.takeFirst()();
    m_busy = false;
}

QList<PNPNavigationController *> PNPWindowPresenter::containersBottomToTop() const
{
    QList<PNPNavigationController *> containers;
    // The root comes first, then the presentations in order; presentations whose container is gone
    // are skipped.
    if (m_root)
        containers.append(m_root);
    for (PNPPresentation *presentation : m_presentations)
        if (presentation->container())
            containers.append(presentation->container());
    return containers;
}

PNPNavigationController *PNPWindowPresenter::topNavigationController() const
{
    const QList<PNPNavigationController *> containers = containersBottomToTop();
    return containers.isEmpty() ? nullptr : containers.last();
}

QList<PNPViewController *> PNPWindowPresenter::visibleViewControllers() const
{
    // From the top down to the first full-screen layer (or the root), which hides everything below it.
    QList<PNPViewController *> visible;
    // An index of -1 stands for the root. With a sheet and then a popover presented, all three top
    // screens are visible; if the sheet is full screen, the loop stops at it and the root's screen
    // is left out.
    for (qsizetype i = m_presentations.size() - 1; i >= -1; --i) {
        PNPNavigationController *container = i >= 0 ? m_presentations[i]->container() : m_root.data();
        if (container && container->topViewController())
            visible.prepend(container->topViewController());
        if (i >= 0 && m_presentations[i]->isFullScreen())
            break;
    }
    return visible;
}

void PNPWindowPresenter::updateOnScreenFlags()
{
    const QList<PNPViewController *> visible = visibleViewControllers();
    // A container counts as on screen only while its top screen is among the visible ones; a
    // container with no screens is off screen.
    for (PNPNavigationController *container : containersBottomToTop())
        container->setOnScreen(
            container->topViewController() && visible.contains(container->topViewController()));
}

void PNPWindowPresenter::transition(const std::function<Change()> &apply, bool animated)
{
    // The change is judged only by the visible screens before and after it, so a screen visible in
    // both gets no appearance events.
    const QList<PNPViewController *> before = visibleViewControllers();
    Change change = apply();
    const QList<PNPViewController *> after = visibleViewControllers();
    QList<PNPViewController *> leaving, appearing;
    for (PNPViewController *screen : before)
        if (!after.contains(screen))
            leaving.append(screen);
    for (PNPViewController *screen : after)
        if (!before.contains(screen))
            appearing.append(screen);

    for (PNPViewController *screen : std::as_const(leaving))
        screen->viewWillDisappear(animated);
    for (PNPViewController *screen : std::as_const(appearing)) {
        // A view is loaded before its first viewWillAppear, so the screen's view exists when it is
        // told it will appear.
        screen->loadViewIfNeeded();
        screen->viewWillAppear(animated);
    }
    // The on-screen flags and the view signals come between the will and did events, so did-appear
    // runs once the views show the new state.
    updateOnScreenFlags();
    if (change.rootChanged)
        emit rootNavigationControllerChanged();
    for (PNPNavigationController *container : std::as_const(change.containersChanged))
        emit container->viewControllersChanged();
    if (change.presentationsChanged)
        m_presentationRows->setPresentations(m_presentations);
    for (PNPViewController *screen : std::as_const(leaving))
        screen->viewDidDisappear(animated);
    for (PNPViewController *screen : std::as_const(appearing))
        screen->viewDidAppear(animated);

    // Removed screens are detached and released only after every event, because a leaving screen
    // still gets viewDidDisappear.
    for (PNPViewController *screen : std::as_const(change.screensRemoved)) {
        screen->setNavigationController(nullptr);
        screen->deleteAfterShownView();
    }
    // Only the containers marked to be kept survive being dismissed; the rest are deleted once
    // control returns to the event loop.
    for (PNPNavigationController *container : std::as_const(change.containersRemoved))
        if (!container->isKeptWhenDismissed())
            container->deleteLater();
}

void PNPWindowPresenter::setStack(Change &change, PNPNavigationController *container,
    const QList<PNPViewController *> &screens, bool animated)
{
    // Only screens that are dropped from the stack are released. Going from [A, B, C] to [A], B
    // and C are removed; a screen that stays keeps its place.
    for (PNPViewController *screen : container->viewControllers())
        if (!screens.contains(screen))
            change.screensRemoved.append(screen);
    container->replaceViewControllers(screens, animated);
    change.containersChanged.append(container);
}

void PNPWindowPresenter::setRootNavigationController(PNPNavigationController *container)
{
    enqueue([this, container = QPointer(container)] {
        transition(
            [&] {
                Change change;
                // Setting the same root again does not remove it, but all its presentations are
                // removed; the root change is never animated.
                if (m_root && m_root != container)
                    change.containersRemoved.append(m_root);
                removePresentationsFrom(change, 0);
                m_root = container;
                if (container)
                    container->setParent(this);
                change.rootChanged = true;
                return change;
            },
            false);
    });
}

void PNPWindowPresenter::pushViewController(
    PNPNavigationController *container, PNPViewController *screen, bool animated)
{
    enqueue([this, container = QPointer(container), screen = QPointer(screen), animated] {
        // A container or screen destroyed before its turn, or a screen already in the stack, makes
        // the push do nothing.
        if (!container || !screen || container->viewControllers().contains(screen))
            return;
        transition(
            [&] {
                Change change;
                setStack(change, container, container->viewControllers() << screen, animated);
                return change;
            },
            animated);
    });
}

void PNPWindowPresenter::popViewController(PNPNavigationController *container, bool animated)
{
    enqueue([this, container = QPointer(container), animated] {
        // The root screen is never popped: a stack of depth 0 or 1 is left as it is.
        if (!container || container->depth() < 2)
            return;
        transition(
            [&] {
                Change change;
                setStack(
                    change, container, container->viewControllers().mid(0, container->depth() - 1), animated);
                return change;
            },
            animated);
    });
}

void PNPWindowPresenter::popToViewController(
    PNPNavigationController *container, PNPViewController *screen, bool animated)
{
    enqueue([this, container = QPointer(container), screen = QPointer(screen), hasTarget = screen != nullptr,
                animated] {
        // A null target at call time means pop to the root screen. A target destroyed before its
        // turn cancels the pop instead.
        if (!container || container->depth() == 0 || (hasTarget && !screen))
            return;
        const qsizetype index = hasTarget ? container->viewControllers().indexOf(screen.data()) : 0;
        // Nothing happens if the target is not in the stack or is already on top. With depth 4 and
        // the target at index 1, mid(0, 2) keeps the first two screens.
        if (index < 0 || index == container->depth() - 1)
            return;
        transition(
            [&] {
                Change change;
                setStack(change, container, container->viewControllers().mid(0, index + 1), animated);
                return change;
            },
            animated);
    });
}

void PNPWindowPresenter::presentNavigationController(PNPNavigationController *container,
    PNPNavigationController *presenting, PNPPresentationStyle style, bool animated,
    std::function<void()> completion)
{
    enqueue([this, container = QPointer(container), presenting = QPointer(presenting), style, animated,
                completion = std::move(completion)] {
        // A container already presented is not presented again, and then completion does not run;
        // otherwise completion runs after the whole transition.
        if (!container || presentationIndex(container) >= 0)
            return;
        transition(
            [&] {
                Change change;
                auto *presentation = new PNPPresentation(container, presenting, style, animated, this);
                // Being reparented to the presenter keeps the container alive until a dismissal
                // releases it.
                container->setParent(this);
                container->setPresentation(presentation);
                m_presentations.append(presentation);
                change.presentationsChanged = true;
                return change;
            },
            animated);
        if (completion)
            completion();
    });
}

void PNPWindowPresenter::presentPopover(PNPNavigationController *container,
    PNPNavigationController *presenting, const QRectF &anchor, int arrowDirections, bool animated)
{
    presentNavigationController(container, presenting, PNPPresentationStyle::Popover, animated);
    // Because presentNavigationController() queued first, this runs after the presentation is
    // made. It also runs when that call was ignored, re-anchoring a container that is already
    // presented.
    enqueue([container = QPointer(container), anchor, arrowDirections] {
        if (container && container->presentation())
            container->presentation()->setAnchor(anchor, arrowDirections);
    });
}

void PNPWindowPresenter::removePresentationsFrom(Change &change, int index)
{
    // Presentations go from the top down to `index`, so with three presentations and index 1 the
    // third and then the second are removed; index 0 removes all.
    while (m_presentations.size() > index) {
        PNPPresentation *presentation = m_presentations.takeLast();
        if (PNPNavigationController *container = presentation->container()) {
            container->setPresentation(nullptr);
            change.containersRemoved.append(container);
        }
        // The presentation is deleted once control returns to the event loop, after the views have
        // been given the new rows.
        presentation->deleteLater();
        change.presentationsChanged = true;
    }
}

int PNPWindowPresenter::presentationIndex(const PNPNavigationController *container) const
{
    for (int i = 0; i < m_presentations.size(); ++i)
        if (m_presentations[i]->container() == container)
            return i;
    return -1;
}

void PNPWindowPresenter::dismissNavigationController(
    PNPNavigationController *container, bool animated, std::function<void()> completion)
{
    enqueue([this, container = QPointer(container), animated, completion = std::move(completion)] {
        // Dismissing also removes every presentation above the container. completion runs even
        // when the container was not presented or is gone.
        const int index = container ? presentationIndex(container) : -1;
        if (index >= 0) {
            transition(
                [&] {
                    Change change;
                    removePresentationsFrom(change, index);
                    return change;
                },
                animated);
        }
        if (completion)
            completion();
    });
}

bool PNPWindowPresenter::didPressEscape()
{
    // The top screen under the top presentation (the presenting container, or the root when
    // nothing is presented) gets the first chance to handle Escape.
    PNPNavigationController *below
        = m_presentations.isEmpty() ? m_root.data() : m_presentations.last()->presenting();
    if (below && below->topViewController() && below->topViewController()->didPressEscape())
        return true;
    if (m_presentations.isEmpty())
        return false;
    PNPNavigationController *top = m_presentations.last()->container();
    if (!top)
        return false;
    // A container with a close button closes the way its button would; otherwise it is dismissed
    // through the queue like any other dismissal.
    if (top->showsCloseButton())
        top->didTapCloseButton();
    else
        dismissNavigationController(top, true);
    return true;
}

PNPNavigationController *PNPWindowPresenter::presentedNavigationController(
    PNPNavigationController *presenting) const
{
    // The lowest presentation whose presenting container matches wins; null when that container
    // presented nothing.
    for (PNPPresentation *presentation : m_presentations)
        if (presentation->presenting() == presenting)
            return presentation->container();
    return nullptr;
}

void PNPWindowPresenter::returnToRootScreen(bool animated)
{
    enqueue([this, animated] {
        transition(
            [&] {
                Change change;
                // All presentations are removed, and the root stack is cut to its root screen in
                // the same transition, so the events cover both.
                removePresentationsFrom(change, 0);
                if (m_root && m_root->depth() > 1)
                    setStack(change, m_root, { m_root->rootViewController() }, animated);
                return change;
            },
            animated);
    });
}
