// The tablet card screen's header and toolbar geometry: the view's measures in, the docks, the toolbar's
// drag and its release, the keyboard; the rules themselves are PNPCardPadDocking's.
#include "PNPCardPadViewController.h"

#include "PNPChecklistsPadViewController.h"

#include <tuple>

// Returns -1 (no tab highlighted) while the docking fills the screen, judged with whether a
// checklist field is tracked; otherwise it returns the selected tab's index.
int PNPCardPadViewController::highlightedTabIndex() const
{
    return m_docking.fillsScreen(isFieldTracked()) ? -1 : m_selectedTabIndex;
}

void PNPCardPadViewController::setViewport(
    qreal visibleHeight, qreal descriptionPageHeight, qreal rightColumnHeight)
{
    // Both measures change inside one changeHeaderGeometry call, so listeners get at most one
    // headerGeometryChanged for the pair.
    changeHeaderGeometry([this, visibleHeight, descriptionPageHeight, rightColumnHeight] {
        m_docking.setVisibleHeight(visibleHeight);
        m_docking.setHeaderContentHeights(descriptionPageHeight, rightColumnHeight);
    });
}

void PNPCardPadViewController::dockToolbar(ToolbarDock dock)
{
    changeHeaderGeometry([this, dock] { m_docking.dock(dock); });
}

void PNPCardPadViewController::toolbarPanBegan()
{
    // This call is not passed through changeHeaderGeometry, so starting a drag emits neither
    // headerGeometryChanged nor tabChanged.
    m_docking.beginDrag();
}

void PNPCardPadViewController::toolbarPanMoved(qreal translation)
{
    changeHeaderGeometry([this, translation] { m_docking.drag(translation); });
}

void PNPCardPadViewController::toolbarPanEnded(qreal velocity)
{
    releaseToolbar(velocity);
}

void PNPCardPadViewController::releaseToolbar(qreal velocity)
{
    // Stay holds until the lambda overwrites it. changeHeaderGeometry runs the change before it
    // returns, so capturing this local by reference is sound.
    PNPCardPadDocking::Release release = PNPCardPadDocking::Release::Stay;
    changeHeaderGeometry(
        [this, velocity, &release] { release = m_docking.release(velocity, isFieldTracked()); });
    // The scroll runs after the geometry signals have gone out, so it works on the header's new
    // size.
    if (release == PNPCardPadDocking::Release::KeepFieldInView && isFieldTracked())
        m_checklists->scrollToFirstResponderAnimated(true);
}

bool PNPCardPadViewController::isFieldTracked() const
{
    // A field counts as tracked only when the checklists are the active content and they track a
    // first responder.
    return m_activeContent && m_activeContent == m_checklists && m_checklists->trackedFirstResponder();
}

void PNPCardPadViewController::changeHeaderGeometry(const std::function<void()> &change)
{
    // All six measures are compared as one tuple, so any one of them changing gives a single
    // headerGeometryChanged.
    const auto geometry = [this] {
        return std::tuple(headerHeight(), headerOffset(), scrollPosition(), tabContentHeight(),
            headerViewWantsFullScreen(), keyboardHeight());
    };
    const auto before = geometry();
    // The tab is compared on its own: for example, a dock that makes the docking fill the screen
    // turns tab 2 into -1 and emits tabChanged.
    const int highlighted = highlightedTabIndex();
    change();
    if (geometry() != before)
        emit headerGeometryChanged();
    if (highlightedTabIndex() != highlighted)
        emit tabChanged();
}
