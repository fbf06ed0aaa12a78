/*
 * Shows a card's description as a page, with an editor behind an Edit/Done button. The button
 * works only while online. Done hands the editor text to the delegate, and so does leaving the
 * screen while editing. While not editing, the editor text follows the card's description through
 * the "desc" observation, so editing always starts from the current text. On appearance, an empty
 * description puts the screen straight into editing.
 */
#include "PNPCardDescriptionViewController.h"

#include "PNPCard.h"
#include "PNPCardDescriptionViewControllerDelegate.h"
#include "PNPDescriptionPage.h"
#include "PNPDescriptionPageHost.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPStrings.h"

PNPCardDescriptionViewController::PNPCardDescriptionViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPCardDetailViewController(card, member, parent)
    , m_page(new PNPDescriptionPageHost(this))
{
    setTitle(QStringLiteral("Description"));
}

PNPCardDescriptionViewController::~PNPCardDescriptionViewController() = default;

QString PNPCardDescriptionViewController::description() const
{
    return card() ? card()->desc() : QString();
}

QString PNPCardDescriptionViewController::rightButtonTitle() const
{
    return m_editingDescription ? QStringLiteral("Done") : QStringLiteral("Edit");
}

void PNPCardDescriptionViewController::setEditingDescription(bool editing)
{
    // The one-argument form also asks the view to move the focus into or out of the editor.
    setEditingDescription(editing, false);
    emit editorFocusRequested(editing);
}

void PNPCardDescriptionViewController::setEditingDescription(bool editing, bool lying)
{
    Q_UNUSED(lying) // the focus moves only in the plain variant
    if (!editing)
        showPage();
    if (editing == m_editingDescription)
        return;
    m_editingDescription = editing;
    emit editingDescriptionChanged();
}

void PNPCardDescriptionViewController::showPage()
{
    // The placeholder shown for an empty description depends on whether the app is online.
    m_page->showDescription(description(),
        PNPDescriptionPage::emptyDescriptionHtml(PNPDescriptionPage::fullScreenClass, online()),
        PNPDescriptionPage::fullScreenClass);
}

void PNPCardDescriptionViewController::setEditorText(const QString &text)
{
    if (text == m_editorText)
        return;
    m_editorText = text;
    emit editorTextChanged();
}

void PNPCardDescriptionViewController::refreshButtons()
{
    // The right button is enabled exactly when online, and the signal goes out only when that
    // changes.
    if (m_rightButtonEnabled == online())
        return;
    m_rightButtonEnabled = online();
    emit buttonsChanged();
}

void PNPCardDescriptionViewController::editorTextEdited(const QString &text)
{
    // Edits are kept only while editing. No change signal is sent, because the view already shows
    // this text.
    if (m_editingDescription)
        m_editorText = text;
}

void PNPCardDescriptionViewController::rightButtonTapped()
{
    if (!m_rightButtonEnabled)
        return;
    // The first tap starts editing. The next tap sends the text to the delegate and ends editing.
    if (!m_editingDescription) {
        setEditingDescription(true);
        return;
    }
    if (m_delegate)
        m_delegate->shouldSetCardDescription(m_editorText);
    setEditingDescription(false);
}

void PNPCardDescriptionViewController::backButtonTapped()
{
    if (PNPNavigationController *container = navigationController())
        container->popViewControllerAnimated(true);
}

// While the page shows, the editor follows the card, so that "Edit" starts from what the card holds now;
// while the member edits, the text is his.
void PNPCardDescriptionViewController::descriptionChanged()
{
    if (m_editingDescription)
        return;
    setEditorText(description());
    showPage();
}

// ---- Appearance ----

void PNPCardDescriptionViewController::viewDidLoad()
{
    PNPCardDetailViewController::viewDidLoad();
    if (PNPCard *shown = card())
        shown->managedObjectContext()->observe(
            shown, QStringLiteral("desc"), this, [this](const PNPObjectChange &) { descriptionChanged(); });
}

void PNPCardDescriptionViewController::viewWillAppear(bool animated)
{
    PNPCardDetailViewController::viewWillAppear(animated);
    if (PNPNavigationController *container = navigationController())
        container->setNavigationBarHidden(true);
    refreshButtons();
    // Clearing first makes setEditorText send its signal even when the text is the same as before.
    m_editorText.clear(); // the card's text even when the member's last edit left the same one
    setEditorText(description());
    showPage();
    const bool empty = PNPStrings::trim(description()).isEmpty();
    // A blank description (only whitespace counts as blank) starts editing when online, without
    // moving the focus.
    setEditingDescription(online() && empty, true);
    m_keyboard.setFollowing(true);
}

void PNPCardDescriptionViewController::viewDidAppear(bool animated)
{
    PNPCardDetailViewController::viewDidAppear(animated);
    // Once shown, editing is turned on with the focus when the description is blank, and off
    // otherwise.
    setEditingDescription(PNPStrings::trim(description()).isEmpty());
}

void PNPCardDescriptionViewController::viewWillDisappear(bool animated)
{
    PNPCardDetailViewController::viewWillDisappear(animated);
    m_keyboard.setFollowing(false);
    // Leaving while editing still hands the current editor text to the delegate.
    if (m_editingDescription && m_delegate)
        m_delegate->shouldSetCardDescription(m_editorText);
}

void PNPCardDescriptionViewController::reachabilityActuallyChanged()
{
    refreshButtons();
}
