/*
 * Keeps one card tile's state for QML. reload() copies the card into the content, the names, the
 * cover address, the saved flag and one picture item per assigned member. layOut() then rebuilds
 * the geometry from that content and the settings. layOut also runs on its own when the width
 * changes, turning the strips and the member grid into plain values and points that the view
 * reads. Every reload is followed by a layout, so reloaded is emitted before layoutChanged.
 */
#include "PNPListCardTableViewCell.h"

#include "PNPCard.h"
#include "PNPList.h"
#include "PNPListCardBadgesView.h"
#include "PNPListCardLabelsView.h"
#include "PNPListCardMembersView.h"
#include "PNPMemberImageView.h"
#include "PNPTextMeasurer.h"

#include <QGuiApplication>

namespace {
double screenScale()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}
} // namespace

PNPListCardTableViewCell::PNPListCardTableViewCell(const PNPCardTileSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_layout(m_content, settings, PNPTextMeasurer::current())
{
}

qreal PNPListCardTableViewCell::cellHeightForCard(
    const PNPCard &card, const PNPCardTileSettings &settings, const PNPTextMeasurer &measurer)
{
    return PNPCardTileLayout(PNPCardTileContent::forCard(card), settings, measurer).rowHeight();
}

void PNPListCardTableViewCell::setCard(PNPCard *card)
{
    m_card = card;
    reload();
}

void PNPListCardTableViewCell::reload()
{
    // With no card the content is empty, so the tile lays out as an empty one.
    m_content = m_card ? PNPCardTileContent::forCard(*m_card) : PNPCardTileContent {};
    m_name = m_content.name;
    const PNPList *list = m_card ? m_card->list() : nullptr;
    m_listName = !list || list->isArchived() ? QStringLiteral("Unknown list")
                                             : QStringLiteral("In list: %1").arg(list->name());
    m_coverUrl = m_card && m_settings.showsCoverImage
        ? QUrl(m_card->urlCoverImageWithMinWidth(PNPCardTileLayout::coverImageMinWidth, screenScale()))
        : QUrl();
    m_saved = m_card && !m_card->identifier().isEmpty();

    // The old member pictures are deleted before the new ones are made, one per assigned member.
    qDeleteAll(m_memberViews);
    m_memberViews.clear();
    if (m_card) {
        for (PNPMember *member : m_card->assignedMembers()) {
            auto *picture = new PNPMemberImageView(this);
            picture->setMember(member);
            m_memberViews.append(picture);
        }
    }
    emit reloaded();
    layOut();
}

void PNPListCardTableViewCell::setWidth(qreal width)
{
    // An unchanged width skips the relayout and its signal.
    if (width == m_settings.width)
        return;
    m_settings.width = width;
    layOut();
}

void PNPListCardTableViewCell::layOut()
{
    const PNPTextMeasurer &measurer = PNPTextMeasurer::current();
    m_layout = PNPCardTileLayout(m_content, m_settings, measurer);
    const qreal inner = m_layout.innerWidth();

    m_labelViews.clear();
    // Both strips are laid out compact here, whatever the settings say, within the layout's inner
    // width.
    for (const PNPLabelView &chip :
        PNPListCardLabelsView::labelViews(m_content.labels, true, inner, measurer))
        m_labelViews.append(QVariant::fromValue(chip));
    m_badgeViews.clear();
    for (const PNPBadgeView &chip :
        PNPListCardBadgesView::badgeViews(m_content.badges, inner, true, measurer))
        m_badgeViews.append(QVariant::fromValue(chip));
    m_memberOrigins.clear();
    // The member count comes from the picture items, so origins and pictures match one to one.
    for (const QPointF &origin :
        PNPListCardMembersView::pictureOrigins(m_memberViews.size(), m_layout.membersFrame().width()))
        m_memberOrigins.append(origin);
    emit layoutChanged();
}

void PNPListCardTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    m_cellStateAnimated = animated;
    emit cellStateChanged();
}
