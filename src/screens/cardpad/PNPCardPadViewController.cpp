/*
 * Drives the tablet card sheet. It turns the stored card and member into properties and signals
 * for the view, and turns the view's taps and text into card changes that are sent to the server
 * and then saved in the store. Set-up follows the appearance order: viewDidLoad starts the store
 * observations, viewWillAppear refreshes editability and the toolbar, and the first viewDidAppear
 * selects the activity tab and fetches the card. Tab contents are made lazily by makeContent and
 * get the appearance calls while active. Header and toolbar geometry changes pass through
 * changeHeaderGeometry on the shared docking state.
 */
#include "PNPCardPadViewController.h"

#include "PNPAttachmentsPadViewController.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPChecklistsPadViewController.h"
#include "PNPDescriptionPage.h"
#include "PNPDeviceProfile.h"
#include "PNPIcons.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPListCardBadgesView.h"
#include "PNPListCardLabelsView.h"
#include "PNPManagedObjectContext.h"
#include "PNPMarkdown.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPObjectChange.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPStrings.h"
#include "PNPTextMeasurer.h"
#include "PNPUrlOpener.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

// Only stores the card and member; observing and docking wait for viewDidLoad, which rejects a
// null card or member.
PNPCardPadViewController::PNPCardPadViewController(PNPCard *card, PNPMember *member, QObject *parent)
    : PNPTapToDismissViewController(parent)
    , m_card(card)
    , m_member(member)
{
}

PNPCardPadViewController::~PNPCardPadViewController() = default;

void PNPCardPadViewController::didCreateAction(PNPAction *action)
{
    // An action can arrive before any tab was made, so the activity tab is built here, without
    // being selected, rather than dropping the action.
    if (!m_activity)
        makeContent(0);
    m_activity->didCreateAction(action);
}

void PNPCardPadViewController::didChangeAction(PNPAction *action)
{
    if (m_activity)
        m_activity->didChangeAction(action);
}

// ---- The header ----

QString PNPCardPadViewController::name() const
{
    return m_card ? m_card->name() : QString();
}

bool PNPCardPadViewController::isEditable() const
{
    return online() && m_card && m_member && m_member->canChangePropertiesOfCard(m_card);
}

QString PNPCardPadViewController::descriptionHtml() const
{
    // A description of only white space counts as empty here, so the placeholder page, which
    // depends on the online state, is shown instead.
    if (m_card && !PNPStrings::trim(m_card->desc()).isEmpty())
        return PNPMarkdown::htmlFromMarkdown(m_card->desc());
    return PNPDescriptionPage::emptyDescriptionHtml(PNPDescriptionPage::tappableClass, online());
}

QString PNPCardPadViewController::descriptionText() const
{
    return m_card ? m_card->desc() : QString();
}

bool PNPCardPadViewController::isDescriptionShown() const
{
    // Unlike descriptionHtml, this tests the raw text, so a whitespace-only description keeps the
    // page shown even when not editable.
    return isEditable() || (m_card && !m_card->desc().isEmpty());
}

QString PNPCardPadViewController::trimmedName(const QString &text)
{
    // Every space character except the line and paragraph breaks listed is trimmed; e.g. "  Plan\n
    // " keeps "Plan\n", since the scan from the end stops at the newline.
    const auto trimmable = [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar::LineSeparator
            && c != QChar::ParagraphSeparator && c != QChar(0x85) && c != u'\v' && c != u'\f';
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && trimmable(text.at(start)))
        ++start;
    while (end > start && trimmable(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString PNPCardPadViewController::savedDescription(const QString &text)
{
    // Blank input becomes an empty QString; any other text is kept as typed, e.g. " a " stays " a
    // ".
    return PNPStrings::trim(text).isEmpty() ? QString() : text;
}

// ---- The right column ----

void PNPCardPadViewController::setRightColumnWidth(qreal width)
{
    if (width <= 0 || qFuzzyCompare(width, m_rightColumnWidth))
        return;
    m_rightColumnWidth = width;
    updateRightColumn();
}

void PNPCardPadViewController::updateRightColumn()
{
    // The three lists are rebuilt from scratch each time; with no card they stay empty, which
    // hides the labels and members sections.
    m_badges.clear();
    m_labelChips.clear();
    m_memberPictures.clear();
    if (PNPCard *card = m_card) {
        const PNPTextMeasurer &measurer = PNPTextMeasurer::current();
        // Badges and label chips are laid out for the current right-column width, then wrapped in
        // QVariant for QML.
        for (const PNPBadgeView &badge :
            PNPListCardBadgesView::badgeViews(card->badges(), m_rightColumnWidth, false, measurer))
            m_badges.append(QVariant::fromValue(badge));
        for (const PNPLabelView &chip :
            PNPListCardLabelsView::labelViews(card->allLabels(), false, m_rightColumnWidth, measurer))
            m_labelChips.append(QVariant::fromValue(chip));
        for (PNPMember *member : card->assignedMembers()) {
            // Picture views are cached by member identifier and parented to this controller, so
            // rebuilds reuse them; setMember runs only when a view is first made.
            PNPMemberImageView *&picture = m_pictures[member->identifier()];
            if (!picture) {
                picture = new PNPMemberImageView(this);
                picture->setMember(member);
            }
            m_memberPictures.append(QVariant::fromValue(picture));
        }
    }
    emit rightColumnChanged();
}

// ---- The toolbar ----

QVariantList PNPCardPadViewController::headerButtonsForView() const
{
    QVariantList buttons;
    for (HeaderButton button : m_headerButtons.buttons)
        buttons.append(int(button));
    return buttons;
}

void PNPCardPadViewController::updateHeaderButtons()
{
    PNPCard *card = m_card;
    PNPMember *member = m_member;
    // Each flag also requires the card (and member), e.g. online with no card gives no buttons and
    // no status text.
    m_headerButtons = PNPCardPadHeaderButtons::forState(
        { online(), card && card->isArchived(), card && member && member->canVoteOnCard(card),
            card && member && member->canChangePropertiesOfCard(card) });
    emit headerButtonsChanged();
}

void PNPCardPadViewController::setHeaderButtonAnchor(int button, const QRectF &anchor)
{
    m_headerButtonAnchors.insert(HeaderButton(button), anchor);
}

void PNPCardPadViewController::headerButtonTapped(int tapped)
{
    const auto button = HeaderButton(tapped);
    // A tap on a button not in the current list is ignored, e.g. Unarchive while the card is open.
    if (!m_headerButtons.buttons.contains(button))
        return;
    switch (button) {
    case HeaderButton::Vote:
        return openPicker(Popover::Vote);
    case HeaderButton::DueDate:
        return openPicker(Popover::DueDate);
    case HeaderButton::Labels:
        return openPicker(Popover::Labels);
    case HeaderButton::Members:
        return openPicker(Popover::Members);
    case HeaderButton::Menu:
        return openPicker(Popover::Menu);
    case HeaderButton::Unarchive:
        return unarchive();
    }
}

QString PNPCardPadViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

QString PNPCardPadViewController::headerButtonGlyph(int button)
{
    // The int from QML is cast unchecked; a value outside the enum falls through to an empty
    // string.
    switch (HeaderButton(button)) {
    case HeaderButton::Vote:
        return PNPIcons::glyph(u"vote-grey.png"_s);
    case HeaderButton::DueDate:
        return PNPIcons::glyph(u"due-date-grey.png"_s);
    case HeaderButton::Labels:
        return PNPIcons::glyph(u"label-grey.png"_s);
    case HeaderButton::Members:
        return PNPIcons::glyph(u"member-grey.png"_s);
    case HeaderButton::Menu:
        return PNPIcons::glyph(u"menuButtonDark"_s);
    case HeaderButton::Unarchive:
        return PNPIcons::glyph(u"unarchive-grey.png"_s);
    }
    return {};
}

// ---- Tabs ----

QStringList PNPCardPadViewController::tabTitles() const
{
    return { u"Activity"_s, u"Checklists"_s, u"Attachments"_s };
}

PNPViewController *PNPCardPadViewController::makeContent(int index)
{
    // Shared lazy maker. The first call creates the content, adds it as a child and loads its
    // view; later calls return the same object. The pointer is taken by reference so the member
    // field itself is filled.
    const auto made = [this](auto *&content, auto make) {
        if (!content) {
            content = make();
            addChildViewController(content);
            content->loadViewIfNeeded();
        }
        return content;
    };
    switch (index) {
    case 0:
        return made(m_activity, [this] { return new PNPCardActivityViewController(m_card, m_member); });
    case 1:
        return made(m_checklists, [this] { return new PNPChecklistsPadViewController(m_card, m_member); });
    case 2:
        return made(m_attachments, [this] { return new PNPAttachmentsPadViewController(m_card, m_member); });
    default:
        // Thrown before selectTab changes any state, since selectTab calls this first.
        throw PNPInternalInconsistencyException(u"there is no tab %1"_s.arg(index));
    }
}

void PNPCardPadViewController::selectTab(int index)
{
    PNPViewController *content = makeContent(index);
    // Reselecting the active tab skips the appearance calls but still records the index and reruns
    // the docking update.
    if (content != m_activeContent) {
        // Appearance calls are forwarded only while this screen is visible; otherwise this
        // screen's own appearance methods forward them later.
        if (m_activeContent && isVisible()) {
            m_activeContent->viewWillDisappear(false);
            m_activeContent->viewDidDisappear(false);
        }
        m_activeContent = content;
        if (isVisible()) {
            content->viewWillAppear(false);
            content->viewDidAppear(false);
        }
    }
    m_selectedTabIndex = index;
    // Inside changeHeaderGeometry, so the view is told of the resulting geometry.
    changeHeaderGeometry([this] { m_docking.tabSelected(isFieldTracked()); });
    emit tabChanged();
}

// ---- Editing ----

void PNPCardPadViewController::beginEditingName()
{
    if (!isEditable())
        return;
    m_editingName = true;
    m_editedName = name();
}

void PNPCardPadViewController::nameTextChanged(const QString &text)
{
    if (m_editingName)
        m_editedName = text;
}

void PNPCardPadViewController::endEditingName()
{
    if (!m_editingName)
        return;
    m_editingName = false;
    // An empty or unchanged trimmed name saves nothing; e.g. "  " trims to empty and the card
    // keeps its name.
    const QString trimmed = trimmedName(m_editedName);
    if (PNPCard *card = m_card; card && !trimmed.isEmpty() && trimmed != card->name()) {
        card->setName(trimmed);
        saveCard();
    }
    emit nameFocusRequested(false);
    // The field shows the card's name again, so that an emptied name reverts.
    emit nameChanged();
}

void PNPCardPadViewController::showDescriptionRequested()
{
    if (!isEditable() || m_editingDescription)
        return;
    // The name edit is finished and saved first, so only one field is edited at a time.
    if (m_editingName)
        endEditingName();
    setEditingDescription(true);
}

void PNPCardPadViewController::descriptionLinkTapped(const QUrl &url)
{
    if (PNPDescriptionPage::navigationFor(url, true) != PNPDescriptionPage::Navigation::OpenOutside)
        return;
    if (PNPUrlOpener *opener = PNPScreenContext::shared().urlOpener)
        opener->openUrl(url);
}

void PNPCardPadViewController::saveDescription(const QString &text)
{
    if (!m_editingDescription)
        return;
    const QString description = savedDescription(text);
    // Only a real change is written; the right column is rebuilt so its badges are measured again,
    // then the card is sent and stored.
    if (PNPCard *card = m_card; card && description != card->desc()) {
        card->setDescAndBadge(description);
        updateRightColumn();
        saveCard();
    }
    setEditingDescription(false);
}

void PNPCardPadViewController::endEditingDescription()
{
    if (m_editingDescription)
        setEditingDescription(false);
}

void PNPCardPadViewController::setEditingDescription(bool editing)
{
    m_editingDescription = editing;
    emit editingChanged();
    emit descriptionChanged();
    emit descriptionFocusRequested(editing);
    changeHeaderGeometry([this, editing] {
        if (editing)
            m_docking.beginDescriptionEditing();
        else
            m_docking.endDescriptionEditing();
    });
}

// The request carries the fields changed since the store's last save, so it goes before the save.
void PNPCardPadViewController::saveCard()
{
    pinloom()->updateCard(m_card, this, {}, handleErrorBlock());
    saveStore();
}

void PNPCardPadViewController::saveStore()
{
    QString error;
    if (!PNPManagedObjectContext::current()->save(&error))
        qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
}

// ---- Editability and observations ----

void PNPCardPadViewController::updateOfflineAndPermissionyStuff()
{
    // Losing editability mid-edit ends both edits: the name through endEditingName, which still
    // saves a changed name, and the description unsaved. The refresh below runs in every case.
    if (!isEditable()) {
        if (m_editingName)
            endEditingName();
        endEditingDescription();
    }
    emit editabilityChanged();
    emit descriptionChanged();
    updateHeaderButtons();
}

void PNPCardPadViewController::observeCard()
{
    PNPManagedObjectContext *store = m_card->managedObjectContext();
    // Each token is kept in m_observations for endObservations; the change details are dropped and
    // only the reaction runs.
    const auto watch = [this, store](const QString &key, std::function<void()> reaction) {
        m_observations.append(store->observe(
            m_card, key, this, [reaction = std::move(reaction)](const PNPObjectChange &) { reaction(); }));
    };
    watch(u"name"_s, [this] { emit nameChanged(); });
    watch(u"desc"_s, [this] { emit descriptionChanged(); });
    watch(u"closed"_s, [this] { updateHeaderButtons(); });
    for (const QString &key : { u"labels"_s, u"due"_s, u"members"_s })
        watch(key, [this] { updateRightColumn(); });
}

void PNPCardPadViewController::observeBoard()
{
    // The board comes from the card's list when there is one, else from the card; with neither,
    // nothing is observed.
    PNPBoard *board = m_card->boardOfList() ? m_card->boardOfList() : m_card->board();
    if (!board)
        return;
    // Each of these preferences reruns the editability refresh.
    for (const QString &key : { u"prefsComments"_s, u"prefsPermissionLevel"_s, u"prefsVoting"_s })
        m_boardObservations.append(board->managedObjectContext()->observe(
            board, key, this, [this](const PNPObjectChange &) { updateOfflineAndPermissionyStuff(); }));
}

void PNPCardPadViewController::endObservations()
{
    if (PNPCard *card = m_card) {
        PNPManagedObjectContext *store = card->managedObjectContext();
        for (int token : std::as_const(m_observations) + std::as_const(m_boardObservations))
            store->removeObserver(token);
    }
    m_observations.clear();
    m_boardObservations.clear();
}

// ---- Appearance ----

void PNPCardPadViewController::viewDidLoad()
{
    if (!m_card || !m_member)
        throw PNPInternalInconsistencyException(u"self.card && self.member"_s);
    PNPTapToDismissViewController::viewDidLoad();
    m_selectedTabIndex = -1;
    m_editingDescription = false;
    m_docking.setToolbarHeight(toolbarHeight);
    m_docking.setSaveButtonHeight(saveButtonHeight);
    dockToolbar(ToolbarDock::Middle);
    observeCard();
    observeBoard();
    // The work is queued to run after the current event. It releases the toolbar at zero velocity
    // and points any open popover at its control again.
    if (PNPScreenContext *context = PNPScreenContext::current(); context && context->device)
        connect(context->device, &PNPDeviceProfile::windowSizeChanged, this, [this] {
            // The view lays itself out for the new size first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    releaseToolbar(0);
                    if (m_currentPopover)
                        redisplayCurrentPopover();
                },
                Qt::QueuedConnection);
        });
}

void PNPCardPadViewController::viewWillAppear(bool animated)
{
    if (!m_card)
        throw PNPInternalInconsistencyException(u"self.card"_s);
    PNPTapToDismissViewController::viewWillAppear(animated);
    m_keyboard.setFollowing(true);
    updateOfflineAndPermissionyStuff();
    if (m_activeContent)
        m_activeContent->viewWillAppear(animated);
}

void PNPCardPadViewController::viewDidAppear(bool animated)
{
    PNPTapToDismissViewController::viewDidAppear(animated);
    // Later appearances only forward to the active tab; the set-up below runs while no tab has
    // been selected yet.
    if (m_activeContent) {
        m_activeContent->viewDidAppear(animated);
        return;
    }
    selectTab(0);
    emit nameChanged();
    emit descriptionChanged();
    updateRightColumn();
    if (online())
        pinloom()->getCard(m_card, this, {}, handleErrorBlock());
}

void PNPCardPadViewController::viewWillDisappear(bool animated)
{
    m_keyboard.setFollowing(false);
    // The popover closes without animation first; the tab is told before the base class, the
    // reverse of viewWillAppear.
    manuallyDismissCurrentPopoverAnimated(false);
    if (m_activeContent)
        m_activeContent->viewWillDisappear(animated);
    PNPTapToDismissViewController::viewWillDisappear(animated);
}

void PNPCardPadViewController::viewDidDisappear(bool animated)
{
    if (m_activeContent)
        m_activeContent->viewDidDisappear(animated);
    PNPTapToDismissViewController::viewDidDisappear(animated);
}

void PNPCardPadViewController::reachabilityActuallyChanged()
{
    updateOfflineAndPermissionyStuff();
}
