/*
 * Backs the card label picker: one row per colour from 0 to labelCount - 1, each with the board's
 * label of that colour (or a default label for the colour when the board has none) and a tick from
 * the card. Every row property QML reads notifies through rowsChanged, which fires on appear, on
 * reachability changes, on each tap and on any change to the card's labels, through a store
 * observation registered once in viewWillAppear. selectRow asks pinloom to add or remove the label
 * and saves the current context when the request succeeds. setBackgroundColor must be called
 * before the view loads.
 */
#include "PNPCardLabelSelectViewController.h"

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardPickers.h"
#include "PNPIcons.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabel.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPObjectChange.h"
#include "PNPScreensLogging.h"
#include "PNPinloom.h"

PNPCardLabelSelectViewController::PNPCardLabelSelectViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPCardDetailViewController(card, member, parent)
{
    setTitle(QStringLiteral("Labels"));
}

QList<PNPLabelView> PNPCardLabelSelectViewController::chipViews() const
{
    // The board is null with no card or no board; then every chip falls back to the default label
    // for its colour.
    PNPBoard *board = card() ? card()->boardOfList() : nullptr;
    QList<PNPLabelView> chips;
    for (int color = 0; color < labelCount; ++color) {
        // std::nullopt here also covers a board that has no label of this colour, so value_or
        // below picks the default.
        const std::optional<PNPLabel> named = board ? board->labelWithColor(color) : std::nullopt;
        chips.append(PNPLabelView(
            named.value_or(PNPLabel::labelWithColor(color)), false, QRectF(0, 0, chipWidth, chipHeight)));
    }
    return chips;
}

QVariantList PNPCardLabelSelectViewController::chips() const
{
    QVariantList chips;
    for (const PNPLabelView &chip : chipViews())
        chips.append(QVariant::fromValue(chip));
    return chips;
}

QList<bool> PNPCardLabelSelectViewController::ticks() const
{
    QList<bool> ticks;
    for (int color = 0; color < labelCount; ++color)
        ticks.append(card() && card()->hasLabelOfColor(color));
    return ticks;
}

bool PNPCardLabelSelectViewController::rowsEnabled() const
{
    return online() && card() && member() && member()->canChangePropertiesOfCard(card());
}

QString PNPCardLabelSelectViewController::footerText() const
{
    return online() ? QStringLiteral("Tap labels to add or remove them from this card")
                    : QStringLiteral("Offline.");
}

QString PNPCardLabelSelectViewController::checkmarkGlyph() const
{
    return PNPIcons::glyph(QStringLiteral("checkmark"));
}

QString PNPCardLabelSelectViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

void PNPCardLabelSelectViewController::viewDidLoad()
{
    // The check runs before the base viewDidLoad, so a picker without a background never loads;
    // PNPCardPickers sets one for phone pickers.
    if (m_backgroundColor == PNPPickerBackground::Unset)
        throw PNPInternalInconsistencyException(QStringLiteral("self.backgroundColor"));
    PNPCardDetailViewController::viewDidLoad();
}

void PNPCardLabelSelectViewController::viewWillAppear(bool animated)
{
    PNPCardDetailViewController::viewWillAppear(animated);
    PNPCardPickers::showBarWhenPushed(this);
    emit rowsChanged();
    PNPCard *shown = card();
    // A non-zero m_observation means the observer is registered, so a later appearance does not
    // add a second one.
    if (shown && !m_observation)
        m_observation = shown->managedObjectContext()->observe(
            shown, QStringLiteral("labels"), this, [this](const PNPObjectChange &) { emit rowsChanged(); });
}

void PNPCardLabelSelectViewController::reachabilityActuallyChanged()
{
    emit rowsChanged();
}

void PNPCardLabelSelectViewController::selectRow(int row)
{
    PNPCard *shown = card();
    // Taps outside the six rows, with no card, offline or without the right to change the card are
    // ignored.
    if (row < 0 || row >= labelCount || !shown || !rowsEnabled())
        return;
    PNPBoard *board = shown->boardOfList();
    // The same label as the row's chip, so the service is asked about the label the row shows.
    const PNPLabel label
        = (board ? board->labelWithColor(row) : std::nullopt).value_or(PNPLabel::labelWithColor(row));
    // The save callback may run after this screen is gone; the QPointer then reads null and the
    // save is skipped.
    QPointer<PNPCardLabelSelectViewController> screen(this);
    const auto saveCard = [screen](const QList<PNPManagedObject *> &) {
        QString error;
        if (screen && !PNPManagedObjectContext::current()->save(&error))
            qCWarning(lcScreens, "Couldn't save: %s", qUtf8Printable(error));
    };
    // The tap toggles: a card that has the colour loses it, otherwise gains it.
    if (shown->hasLabelOfColor(row))
        pinloom()->removeLabel(label, shown, this, saveCard, handleErrorBlock());
    else
        pinloom()->addLabel(label, shown, this, saveCard, handleErrorBlock());
    // The local change is made: the tick follows before the service answers.
    emit rowsChanged();
}

QSizeF PNPCardLabelSelectViewController::preferredContentSize() const
{
    // Six rows of 44 plus a 44 footer: 6 × 44 + 44 = 308 high, 320 wide.
    return { popoverWidth, labelCount * cellHeight + footerViewHeight };
}
