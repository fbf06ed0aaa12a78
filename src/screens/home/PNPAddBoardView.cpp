/*
 * Backs the inline field for adding a board. It keeps the typed name and a board form that holds
 * the chosen visibility, and asks its delegate to add the board or to hide the field. Once return
 * has started an add, changes to the name and visibility are ignored.
 */
#include "PNPAddBoardView.h"

#include "PNPBoardSettingsChoices.h"
#include "PNPMember.h"
#include "PNPStrings.h"

PNPAddBoardView::PNPAddBoardView(
    PNPMember *member, PNPOrganization *organization, int section, QObject *parent)
    : QObject(parent)
    , m_member(member)
    , m_form(member, organization)
    , m_section(section)
{
}

void PNPAddBoardView::setBoardName(const QString &name)
{
    if (m_adding || name == m_boardName)
        return;
    m_boardName = name;
    emit changed();
}

void PNPAddBoardView::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    emit changed();
    // Ending editing hides the field, except while an add is under way, when the field stays until
    // the delegate deals with it.
    if (!editing && !m_adding && m_delegate)
        m_delegate->shouldHideAddBoardView(this);
}

PNPBoardPresentation::VisibilityMark PNPAddBoardView::visibilityMark() const
{
    // The form's visibility is passed as an unsigned value to pick the mark that is shown.
    return PNPBoardPresentation::markForVisibility(quint32(m_form.visibility()));
}

QList<PNPChoiceListModel::Row> PNPAddBoardView::visibilityRows() const
{
    QList<PNPChoiceListModel::Row> rows;
    // The rows are the visibilities the member may use in the form's organization; the row whose
    // permission level equals the form's visibility is marked as chosen.
    for (const PNPPermissionChoice &choice : PNPBoardSettingsChoices::visibilityChoices(
             m_member->permittedBoardVisibilitiesForOrganization(m_form.organization())))
        rows.append({ choice.title(), choice.subtitle(), choice.imageName(),
            int(choice.permissionLevel()) == m_form.visibility() });
    return rows;
}

void PNPAddBoardView::selectVisibilityRow(int row)
{
    if (!m_adding && m_form.selectVisibilityRow(row))
        emit changed();
}

void PNPAddBoardView::didTapVisibilityButton(qreal x, qreal y)
{
    if (!m_adding)
        emit visibilityChoicesRequested(x, y);
}

void PNPAddBoardView::returnPressed()
{
    if (m_adding)
        return;
    // A name of only spaces ends editing instead of adding, which hides the field; otherwise the
    // trimmed name replaces the typed one.
    const QString name = PNPStrings::trim(m_boardName);
    if (name.isEmpty()) {
        setEditing(false);
        return;
    }
    m_boardName = name;
    m_adding = true;
    // The changed signal comes before the delegate call, so the views show the adding state while
    // the delegate works.
    emit changed();
    if (m_delegate)
        m_delegate->shouldAddBoardFromAddBoardView(this);
}

void PNPAddBoardView::cancel()
{
    // Cancelling hides the field only when editing was on, because setEditing() does nothing for
    // an unchanged value.
    setEditing(false);
}
