/*
 * Runs the phone card screen: the header with name, list line, cover and description, the details
 * block and the activity list it owns. A mode (Viewing, EditingName or WritingComment) decides
 * what the bar's two buttons do, and each mode is entered only if the member has the right for it.
 * After the first appearance the card is observed through its store, which refreshes texts,
 * permissions and the details block. A deletion seen in the store ends the observations and shows
 * an alert. Changes are applied to the card, sent to the service and then saved; a refused archive
 * is reverted, and a delete waits for the service.
 */
#include "PNPCardPhoneViewController.h"

#include "PNPActionSheetPresenter.h"
#include "PNPAlertPresenter.h"
#include "PNPAttachmentsPhoneViewController.h"
#include "PNPBadge.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardDescriptionViewController.h"
#include "PNPCardDetailsBlock.h"
#include "PNPCardMenu.h"
#include "PNPCardPickers.h"
#include "PNPCardViewControllerDelegate.h"
#include "PNPChecklistsPhoneViewController.h"
#include "PNPDescriptionPage.h"
#include "PNPIcons.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMarkdown.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPNavigationController.h"
#include "PNPObjectChange.h"
#include "PNPPresentation.h"
#include "PNPRequest.h"
#include "PNPResponse.h"
#include "PNPScreenContext.h"
#include "PNPScreensLogging.h"
#include "PNPStrings.h"
#include "PNPUrlOpener.h"
#include "PNPinloom.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>

// The details block and activity list are children of the screen and see the same card. The
// member's picture is set once here.
PNPCardPhoneViewController::PNPCardPhoneViewController(PNPCard *card, PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_card(card)
    , m_member(member)
    , m_detailsBlock(new PNPCardDetailsBlock(card, this))
    , m_activity(new PNPCardActivityViewController(
          card, member, PNPActionTableViewCell::SelectionPolicy::DisplayableAttachments, this))
    , m_memberImage(new PNPMemberImageView(this))
{
    m_memberImage->setMember(member);
    // Taps on detail rows go to openDetailScreen by key.
    m_detailsBlock->setOpener([this](const QString &key) { openDetailScreen(key); });
    // The screen draws its own bar, so the system back button is hidden.
    setHidesBackButton(true);
    if (card)
        setTitle(card->name());
}

PNPCardPhoneViewController::~PNPCardPhoneViewController() = default;

bool PNPCardPhoneViewController::isEditable() const
{
    // Editing needs both the member's rights on the card and a connection, so going offline turns
    // it off.
    return online() && m_card && m_member && m_member->canChangePropertiesOfCard(m_card);
}

bool PNPCardPhoneViewController::canComment() const
{
    // Unlike editing, commenting does not depend on being online.
    return m_card && m_member && m_member->canAddCommentsToCard(m_card);
}

QUrl PNPCardPhoneViewController::coverUrl() const
{
    if (!m_card || !m_card->coverAttachment())
        return QUrl();
    // The cover is requested at the view's width times the device pixel ratio, or times 1.0 when
    // no GUI application exists.
    return QUrl(m_card->urlCoverImageWithMinWidth(m_coverWidth, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0));
}

void PNPCardPhoneViewController::setCoverWidth(qreal width)
{
    // Widths of zero or less and unchanged widths are ignored, so a layout pass with no size yet
    // does not ask for a new cover.
    if (qFuzzyCompare(width, m_coverWidth) || width <= 0)
        return;
    m_coverWidth = width;
    emit cardChanged();
}

QString PNPCardPhoneViewController::listLine() const
{
    PNPCard *card = m_card;
    PNPList *list = card ? card->list() : nullptr;
    PNPBoard *board = list ? list->board() : nullptr;
    // Shows "Loading list..." until the list, the board and both their names are known.
    if (!list || !board || list->name().isEmpty() || board->name().isEmpty())
        return QStringLiteral("Loading list...");
    // The names are HTML-escaped because the line is rich text with bold tags.
    return QStringLiteral("<b>%1</b> in list <b>%2</b>")
        .arg(board->name().toHtmlEscaped(), list->name().toHtmlEscaped());
}

QString PNPCardPhoneViewController::name() const
{
    return m_card ? m_card->name() : QString();
}

bool PNPCardPhoneViewController::isArchivedBadgeShown() const
{
    return m_card && m_card->isArchived();
}

QString PNPCardPhoneViewController::archivedBadgeText() const
{
    return PNPBadge::archivedBadge().text();
}

QString PNPCardPhoneViewController::descriptionHtml() const
{
    // A description that is only whitespace counts as empty and shows the empty-description page.
    if (m_card && !PNPStrings::trim(m_card->desc()).isEmpty())
        return PNPMarkdown::htmlFromMarkdown(m_card->desc());
    return PNPDescriptionPage::emptyDescriptionHtml(PNPDescriptionPage::phoneClass, online());
}

QString PNPCardPhoneViewController::composerNotice() const
{
    if (canComment())
        return QString();
    // Without a board name the card's board is not loaded yet, so the permission is not yet known
    // and the notice says it is loading.
    const PNPBoard *board = m_card ? m_card->boardOfList() : nullptr;
    return board && !board->name().isEmpty()
        ? QStringLiteral("You don't have permission to comment on this card.")
        : QStringLiteral("Loading permissions...");
}

PNPCardPhoneViewController::Panel PNPCardPhoneViewController::panel() const
{
    // A card that was loaded once has its list; one known only by its identifier (from a notification or
    // an action) has none until it loads.
    return offline() && m_card && !m_card->list() ? Panel::NotCached : Panel::None;
}

QString PNPCardPhoneViewController::panelText() const
{
    return panel() == Panel::NotCached ? QStringLiteral(
               "This card has not been opened on this device yet.\nIt will load when you are online.")
                                       : QString();
}

QString PNPCardPhoneViewController::deletedCardAlertTitle()
{
    return QStringLiteral("Card Deleted");
}

QString PNPCardPhoneViewController::deletedCardAlertMessage()
{
    return QStringLiteral("Someone else deleted this card.");
}

void PNPCardPhoneViewController::didCreateAction(PNPAction *action)
{
    m_activity->didCreateAction(action);
}

void PNPCardPhoneViewController::didChangeAction(PNPAction *action)
{
    m_activity->didChangeAction(action);
}

QString PNPCardPhoneViewController::leftButtonGlyph() const
{
    return PNPIcons::glyph(leftButtonImage());
}

QString PNPCardPhoneViewController::rightButtonGlyph() const
{
    return PNPIcons::glyph(rightButtonImage());
}

QString PNPCardPhoneViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

// ---- Appearance ----

void PNPCardPhoneViewController::viewDidLoad()
{
    // A screen without its card or member cannot work, so the base setup is never reached in that
    // case.
    if (!m_card || !m_member)
        throw PNPInternalInconsistencyException(QStringLiteral("self.card && self.member"));
    PNPViewController::viewDidLoad();
    m_activity->viewDidLoad();
    setMode(PNPCardScreenMode::Viewing);
}

void PNPCardPhoneViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // The screen draws its own bar.
    if (PNPNavigationController *container = navigationController())
        container->setNavigationBarHidden(true);
    m_activity->viewWillAppear(animated);
    m_keyboard.setFollowing(true);
}

void PNPCardPhoneViewController::viewWillDisappear(bool animated)
{
    m_keyboard.setFollowing(false);
    PNPViewController::viewWillDisappear(animated);
}

void PNPCardPhoneViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    // Permissions are refreshed on every appearance, since connectivity or rights may have changed
    // while the screen was hidden.
    updatePermissions();
    // Loading and observing happen only on the first appearance, so the store connections and key
    // observations are never made twice.
    if (m_alreadyAppeared)
        return;
    m_alreadyAppeared = true;
    m_detailsBlock->setAlreadyAppeared(true);
    loadFromTheInternetsIfOnline();
    observeCard();
}

void PNPCardPhoneViewController::reachabilityActuallyChanged()
{
    // Before the first appearance nothing is loaded, since viewDidAppear does the first load.
    if (m_alreadyAppeared)
        loadFromTheInternetsIfOnline();
    updatePermissions();
}

void PNPCardPhoneViewController::loadFromTheInternetsIfOnline()
{
    // Nothing loads while the card is being deleted or after it was deleted elsewhere.
    if (!online() || !m_card || m_deleting)
        return;
    // The first page of activity is requested only when no load is already running.
    if (!m_activity->isLoadingSubmodels())
        m_activity->loadFirstPageOfSubmodelsAnimated(true);
    pinloom()->getCard(
        m_card, this,
        [this](PNPCard *) {
            // A fetched card can change every detail row and the header, so both are refreshed.
            m_detailsBlock->reload();
            emit cardChanged();
        },
        handleErrorBlock());
}

void PNPCardPhoneViewController::updatePermissions()
{
    // The details block's empty texts and selectable rows follow the new editable state.
    m_detailsBlock->setEditable(isEditable());
    emit permissionsChanged();
    emit cardChanged();
}

void PNPCardPhoneViewController::observeCard()
{
    PNPManagedObjectContext *store = m_card->managedObjectContext();
    // Local saves and merged changes from elsewhere can both delete the card, so both
    // notifications are watched.
    const auto watchForDeletion = [this](const PNPSaveNotification &notification) {
        if (PNPCard *card = m_card; card && notification.deleted.contains(card))
            cardDeletedElsewhere();
    };
    connect(store, &PNPManagedObjectContext::didSave, this, watchForDeletion);
    connect(store, &PNPManagedObjectContext::didMerge, this, watchForDeletion);
    const QStringList cardKeys { QStringLiteral("name"), QStringLiteral("desc"), QStringLiteral("closed"),
        QStringLiteral("list"), QStringLiteral("board"), QStringLiteral("coverAttachment") };
    // Header fields refresh the header and the permissions; each observation's token is kept so
    // endObservations can remove it.
    for (const QString &key : cardKeys)
        m_observations.append(store->observe(m_card, key, this, [this](const PNPObjectChange &) {
            emit cardChanged();
            updatePermissions();
        }));
    const QStringList detailKeys { QStringLiteral("labels"), QStringLiteral("due"),
        QStringLiteral("attachments"), QStringLiteral("members"), QStringLiteral("checklists"),
        QStringLiteral("badgesCheckItems"), QStringLiteral("badgesCheckItemsChecked") };
    // Detail fields only rebuild the details block.
    for (const QString &key : detailKeys)
        m_observations.append(
            store->observe(m_card, key, this, [this](const PNPObjectChange &) { m_detailsBlock->reload(); }));
}

// ---- Modes ----

void PNPCardPhoneViewController::setMode(PNPCardScreenMode::Mode mode)
{
    // A mode is refused when the member lacks the right for it, and the current mode then stays.
    if (mode == PNPCardScreenMode::EditingName && !isEditable())
        return;
    if (mode == PNPCardScreenMode::WritingComment && !canComment())
        return;
    const bool changed = m_mode != mode;
    m_mode = mode;
    // The activity list's comment state is set on every call, so leaving WritingComment always
    // turns it off.
    m_activity->setAddingComment(mode == PNPCardScreenMode::WritingComment);
    // The name editor starts from the card's current name.
    if (mode == PNPCardScreenMode::EditingName)
        m_editedName = name();
    // Focus is requested or released on every call, even when the mode is unchanged, so the name
    // field's focus always follows the mode.
    emit nameFocusRequested(mode == PNPCardScreenMode::EditingName);
    if (changed)
        emit modeChanged();
}

void PNPCardPhoneViewController::beginEditingName()
{
    setMode(PNPCardScreenMode::EditingName);
}

void PNPCardPhoneViewController::nameTextChanged(const QString &text)
{
    // Text from the name field is ignored outside name editing.
    if (m_mode != PNPCardScreenMode::EditingName)
        return;
    // A line break ends the edit: "Groceries\nmore" keeps "Groceries" and saves it. The line
    // separator U+2028 and paragraph separator U+2029 count as line breaks too.
    const qsizetype lineBreak
        = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    m_editedName = lineBreak < 0 ? text : text.left(lineBreak);
    if (lineBreak >= 0)
        rightButtonTapped();
}

void PNPCardPhoneViewController::beginWritingComment()
{
    setMode(PNPCardScreenMode::WritingComment);
}

void PNPCardPhoneViewController::endEditing()
{
    setMode(PNPCardScreenMode::Viewing);
}

void PNPCardPhoneViewController::leftButtonTapped()
{
    // Outside Viewing the left button cancels: a comment is discarded and an edited name is
    // dropped because saveName is never called.
    if (m_mode != PNPCardScreenMode::Viewing) {
        if (m_mode == PNPCardScreenMode::WritingComment)
            m_activity->cancelComment();
        setMode(PNPCardScreenMode::Viewing);
        emit cardChanged();
        return;
    }
    if (m_delegate)
        m_delegate->shouldDismissCardViewController(this);
}

void PNPCardPhoneViewController::rightButtonTapped()
{
    switch (m_mode) {
    case PNPCardScreenMode::EditingName:
        // The name is saved before the mode changes back to Viewing.
        saveName();
        setMode(PNPCardScreenMode::Viewing);
        return;
    case PNPCardScreenMode::WritingComment:
        m_activity->addComment();
        setMode(PNPCardScreenMode::Viewing);
        return;
    case PNPCardScreenMode::Viewing:
        // In Viewing the right button opens the card menu.
        openMenu();
        return;
    }
}

void PNPCardPhoneViewController::saveName()
{
    const QString trimmed = PNPStrings::trim(m_editedName);
    // An empty name would leave the card without a title anywhere: the old one stays.
    if (!m_card || trimmed.isEmpty() || trimmed == m_card->name()) {
        // cardChanged is still emitted, so the view shows the card's name again in place of the
        // discarded text.
        emit cardChanged();
        return;
    }
    m_card->setName(trimmed);
    saveCard();
    emit cardChanged();
}

// The request carries the fields changed since the store's last save, so it goes before the save.
void PNPCardPhoneViewController::saveCard()
{
    pinloom()->updateCard(m_card, this, {}, handleErrorBlock());
    saveStore();
}

void PNPCardPhoneViewController::saveStore()
{
    QString error;
    if (!PNPManagedObjectContext::current()->save(&error))
        qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
}

// ---- Scrolling ----

QRectF PNPCardPhoneViewController::coverFrame(qreal rowWidth, qreal rowHeight, qreal overscroll)
{
    // A negative overscroll counts as zero. With overscroll 40 on a 320 by 200 row the frame is
    // (-20, -40, 360, 240): it grows by the pull, stays centred, and its top follows the finger.
    const qreal pulled = qMax<qreal>(0, overscroll);
    return { -pulled / 2, -pulled, rowWidth + pulled, rowHeight + pulled };
}

void PNPCardPhoneViewController::toggleDetails()
{
    // Before expanding, any name edit or comment is left.
    if (!m_detailsBlock->isExpanded())
        setMode(PNPCardScreenMode::Viewing);
    m_detailsBlock->toggleExpanded();
    // After each toggle the view is asked to keep the block visible, since its height changed.
    emit keepDetailsInViewRequested();
}

qreal PNPCardPhoneViewController::offsetToKeepRowInView(
    qreal rowTop, qreal rowHeight, qreal tableHeight, qreal barHeight, qreal keyboardHeight)
{
    // For example: a 600-point table, a 64-point bar and a 216-point keyboard leave 320 visible. A
    // row with its top at 500 and a height of 100 gives 500 + 50 - 160 - 64 = 326, which centres
    // the row in that space.
    const qreal visibleHeight = tableHeight - barHeight - keyboardHeight;
    // A row taller than the visible space cannot be centred, and the result is -1.
    if (rowHeight > visibleHeight)
        return -1;
    return qMax<qreal>(0, rowTop + rowHeight / 2 - visibleHeight / 2 - barHeight);
}

bool PNPCardPhoneViewController::isRowFullyVisible(
    qreal rowTop, qreal rowHeight, qreal contentOffset, qreal tableHeight, qreal barHeight)
{
    // The row's top has to be below the bar and its bottom within the table; the keyboard is not
    // taken into account here.
    return rowTop >= contentOffset + barHeight && rowTop + rowHeight <= contentOffset + tableHeight;
}

// ---- The description ----

void PNPCardPhoneViewController::descriptionRowTapped()
{
    // Any editing ends before the description screen is pushed.
    setMode(PNPCardScreenMode::Viewing);
    PNPNavigationController *container = navigationController();
    if (!m_card || !container)
        return;
    // The description screen reports the edited text back through shouldSetCardDescription.
    auto *screen = new PNPCardDescriptionViewController(m_card, m_member);
    screen->setDelegate(this);
    container->pushViewController(screen, true);
}

void PNPCardPhoneViewController::descriptionLinkTapped(const QUrl &url)
{
    // Only links the description page sends outside are opened, and nothing happens when no URL
    // opener is set.
    if (PNPDescriptionPage::navigationFor(url, true) != PNPDescriptionPage::Navigation::OpenOutside)
        return;
    if (PNPUrlOpener *opener = PNPScreenContext::shared().urlOpener)
        opener->openUrl(url);
}

void PNPCardPhoneViewController::shouldSetCardDescription(const QString &text)
{
    // Text that is only whitespace clears the description; any other text is kept as typed,
    // untrimmed. For example, "  \n" becomes empty, while " notes " stays " notes ".
    const QString description = PNPStrings::trim(text).isEmpty() ? QString() : text;
    // An unchanged description sends nothing and saves nothing.
    if (!m_card || description == m_card->desc())
        return;
    m_card->setDescAndBadge(description);
    saveCard();
    emit cardChanged();
}

// ---- The detail rows' screens ----

PNPViewController *PNPCardPhoneViewController::pickerForDetail(const QString &key) const
{
    return PNPCardPickers::phonePickerForDetail(key, m_card, m_member);
}

void PNPCardPhoneViewController::openDetailScreen(const QString &key)
{
    PNPNavigationController *container = navigationController();
    if (!m_card || !container)
        return;
    setMode(PNPCardScreenMode::Viewing);
    // Attachments and checklists have their own screens; every other key goes through the card
    // pickers, and a key without a picker opens nothing.
    if (key == u"attachments")
        container->pushViewController(new PNPAttachmentsPhoneViewController(m_card, m_member), true);
    else if (key == u"checklists")
        container->pushViewController(new PNPChecklistsPhoneViewController(m_card, m_member), true);
    else if (PNPViewController *picker = pickerForDetail(key))
        container->pushViewController(picker, true);
}

// ---- The menu ----

void PNPCardPhoneViewController::openMenu()
{
    if (!m_card)
        return;
    // The menu is built from the state at the moment it opens.
    const PNPCardMenu menu
        = PNPCardMenu::menuForState({ isEditable(), online(), m_member->canVoteOnCard(m_card),
            m_card->isArchived(), m_card->hasViewingMemberVoted(), m_card->voteCount() });
    PNPActionSheet sheet;
    sheet.title = m_card->name();
    sheet.buttons = menu.buttonTitles;
    sheet.destructiveButtonIndex = menu.destructiveIndex;
    sheet.cancelButtonIndex = menu.cancel;
    QPointer<PNPCardPhoneViewController> screen(this);
    // The menu is captured by value, so the chosen index is matched against the buttons that were
    // shown. The QPointer drops the choice if the screen is gone.
    sheet.completion = [screen, menu](int index) {
        if (screen)
            screen->menuChoice(index, menu);
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(std::move(sheet));
}

void PNPCardPhoneViewController::menuChoice(int index, const PNPCardMenu &menu)
{
    PNPCard *card = m_card;
    // A dismissed sheet (negative index) and Cancel do nothing.
    if (!card || index < 0 || index == menu.cancel)
        return;
    if (index == menu.vote) {
        // The vote is shown on the card at once, before the request is sent.
        card->viewingMemberDidVote();
        pinloom()->addMemberVote(m_member, card, this, {}, handleErrorBlock());
    } else if (index == menu.unvote) {
        card->viewingMemberDidRemoveVote();
        pinloom()->removeMemberVote(m_member, card, this, {}, handleErrorBlock());
    } else if (index == menu.archive || index == menu.unarchive) {
        const bool archive = index == menu.archive;
        card->setArchived(archive);
        // The delegate hears about the archive state before the request goes out.
        if (m_delegate) {
            if (archive)
                m_delegate->cardViewControllerDidArchiveCard(this);
            else
                m_delegate->cardViewControllerDidUnarchiveCard(this);
        }
        // A refused change would leave the card showing archived here and gone from the board while the
        // service still has it open (or the other way round): it is put back as the service has it.
        QPointer<PNPCardPhoneViewController> screen(this);
        pinloom()->updateCard(
            card, this, {},
            [screen, archive, report = handleErrorBlock()](PNPRequest *request, const PNPError &error) {
                // The revert is skipped when the screen is gone or the card is being deleted. The
                // delegate then gets the opposite call, so the board shows the card where the
                // service has it.
                if (screen && screen->m_card && !screen->m_deleting) {
                    screen->m_card->setArchived(!archive);
                    screen->saveStore();
                    if (screen->m_delegate) {
                        if (archive)
                            screen->m_delegate->cardViewControllerDidUnarchiveCard(screen);
                        else
                            screen->m_delegate->cardViewControllerDidArchiveCard(screen);
                    }
                    emit screen->cardChanged();
                }
                // The error is reported whether or not the revert happened.
                report(request, error);
            },
            true);
        // The store is saved after the request is made, in the same order as saveCard.
        saveStore();
    } else if (index == menu.deleteCard) {
        confirmDelete();
    }
    // The header is refreshed after every choice, including the archived badge and the vote counts
    // in the next menu.
    emit cardChanged();
}

void PNPCardPhoneViewController::confirmDelete()
{
    QPointer<PNPCardPhoneViewController> screen(this);
    PNPScreenContext::shared().alerts->showAlert(
        { QStringLiteral("Confirm Delete"), QStringLiteral("There is no way to undo this operation."),
            { QStringLiteral("Cancel"), QStringLiteral("Delete") }, [screen](int index) {
                // Index 1 is "Delete"; Cancel and a dismissed alert do nothing.
                if (screen && index == 1)
                    screen->deleteCard();
            } });
}

// The card leaves the store only once the service deleted it (or no longer has it), so that a refused
// delete leaves the card where it was instead of hiding it until the next load.
void PNPCardPhoneViewController::deleteCard()
{
    PNPCard *card = m_card;
    // m_deleting stops a second delete and stops loads while the first is running.
    if (!card || m_deleting)
        return;
    m_deleting = true;
    QPointer<PNPCardPhoneViewController> screen(this);
    pinloom()->deleteCard(
        card, this,
        [screen](PNPCard *) {
            if (screen)
                screen->didDeleteCard();
        },
        [screen, report = handleErrorBlock()](PNPRequest *request, const PNPError &error) {
            if (!screen)
                return;
            // A 404 means the service no longer has the card, so it is treated as deleted.
            if (request && request->response().statusCode == 404) {
                screen->didDeleteCard();
                return;
            }
            // After any other failure the flag is cleared so that the member can try again.
            screen->m_deleting = false;
            report(request, error);
        });
}

void PNPCardPhoneViewController::didDeleteCard()
{
    PNPCard *card = m_card;
    // The observations end before the card leaves the store, so the deletion is not handled again
    // as a change.
    endObservations();
    // The board's update about the deletion may have come first and removed the card already.
    if (!card || card->isDeleted())
        return;
    // The delegate is told while the card is still in the store.
    if (m_delegate)
        m_delegate->cardViewControllerWillDeleteCard(this);
    card->managedObjectContext()->deleteObject(card);
    saveStore();
}

void PNPCardPhoneViewController::cardDeletedElsewhere()
{
    // Runs at most once, and not for a deletion this screen started itself.
    if (m_deleting)
        return;
    m_deleting = true;
    endObservations();
    showAlert(deletedCardAlertTitle(), deletedCardAlertMessage());
    // The board closes the screen itself when the deletion reached it through its updates; any other way
    // (a reload, another screen) the screen asks to be closed once the change is done.
    QTimer::singleShot(0, this, [this] {
        PNPNavigationController *container = navigationController();
        if (m_delegate && container && container->presentation())
            m_delegate->shouldDismissCardViewController(this);
    });
}

void PNPCardPhoneViewController::endObservations()
{
    if (PNPCard *card = m_card) {
        PNPManagedObjectContext *store = card->managedObjectContext();
        // Every key observation is removed and all store signals to this screen are disconnected.
        // The token list is cleared even when the card is already gone.
        for (int token : std::as_const(m_observations))
            store->removeObserver(token);
        disconnect(store, nullptr, this, nullptr);
    }
    m_observations.clear();
}
