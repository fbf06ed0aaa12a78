/*
 * Backs a list column's QML view: it keeps the name, state, editor text and layout sizes, and
 * passes taps and edits to its delegate. A change of width, name cap, name or state clears the
 * cached name height and goes through layoutStateDependentViews. That call tells the delegate and
 * emits layoutChanged. Every change of keyboard owner goes through setEditorWithKeyboard. It runs
 * the previous editor's end step, then the new one's begin step, and these steps move the state
 * into and out of AddingCard.
 */
#include "PNPListView.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListCardsModel.h"
#include "PNPListViewDataSource.h"
#include "PNPListViewDelegate.h"
#include "PNPStrings.h"
#include "PNPTextMeasurer.h"
#include "PNPUtils.h"

#include <QtMath>

#include <limits>

namespace {
// A typed or pasted line break ends the text there.
qsizetype lineBreakIn(const QString &text)
{
    // Returns the index of the first \n or \r, or -1 when there is none.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\n' || text.at(i) == u'\r')
            return i;
    return -1;
}
} // namespace

QFont PNPListView::nameFont()
{
    return PNPFonts::boldSystemFont(15);
}

PNPListView::PNPListView(qreal width, QObject *parent)
    : QObject(parent)
    , m_cards(new PNPListCardsModel(width, this))
    , m_width(width)
{
}

PNPListView::~PNPListView() = default;

void PNPListView::setList(PNPList *list)
{
    m_list = list;
    update();
}

void PNPListView::setContentOffsetY(qreal offset)
{
    if (offset == m_contentOffsetY)
        return;
    m_contentOffsetY = offset;
    emit contentOffsetYChanged();
}

void PNPListView::update()
{
    setName(m_list ? m_list->name() : QString());
    // With no data source the column is read-only.
    setState(m_dataSource && m_dataSource->canAddCardsToListView(this) ? State::Normal : State::ReadOnly);
}

void PNPListView::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    // Clears the cached height so the name is measured again at the new width.
    m_nameLabelHeight = -1;
    m_cards->setTileWidth(width);
    layoutStateDependentViews();
}

void PNPListView::setMaxNameHeight(qreal height)
{
    if (height == m_maxNameHeight)
        return;
    m_maxNameHeight = height;
    m_nameLabelHeight = -1;
    layoutStateDependentViews();
}

void PNPListView::setState(State state)
{
    // This check comes before the equality test, so asking for AddingCard while already adding
    // also throws.
    if (state == State::AddingCard && m_state != State::Normal)
        throw PNPInternalInconsistencyException(QStringLiteral("self.state == PNPListViewStateNormal"));
    if (state == m_state)
        return;
    m_state = state;
    // The state is already ReadOnly when the add-card editor's end step runs, so that step does
    // not set Normal again.
    if (state == State::ReadOnly && m_editorWithKeyboard == Editor::AddCard)
        setEditorWithKeyboard(Editor::None);
    emit stateChanged();
    layoutStateDependentViews();
}

void PNPListView::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    m_nameLabelHeight = -1;
    emit nameChanged();
    layoutStateDependentViews();
}

qreal PNPListView::nameLabelHeight() const
{
    // Asked for by every layout of the board, so measured once per name and size.
    if (m_nameLabelHeight >= 0)
        return m_nameLabelHeight;
    const qreal textWidth = qMax<qreal>(0, m_width - 2 * nameInsetWidth);
    const qreal textHeight
        = std::ceil(PNPTextMeasurer::current()
                        .sizeOfText(m_name, nameFont(), QSizeF(textWidth, std::numeric_limits<qreal>::max()),
                            PNPTextMeasurer::Wrapping::WordWrap)
                        .height());
    // Example: width 256 leaves 234 for text. One line of 18 gives max(18, 22) + 22 = 44. A
    // 200-high name is capped at 110 + 22 = 132.
    m_nameLabelHeight = qMax(qMin(textHeight, m_maxNameHeight), minimumNameLabelHeight - 2 * nameInsetWidth)
        + 2 * nameInsetWidth;
    return m_nameLabelHeight;
}

void PNPListView::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void PNPListView::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit frameChanged();
}

qreal PNPListView::bottomAreaHeight() const
{
    switch (m_state) {
    case State::Normal:
        return beginAddingCardsButtonFullHeight;
    case State::ReadOnly:
        return readOnlyBottomAreaHeight;
    case State::AddingCard:
        // 66 + 44 + 4 = 114 while adding; Normal gives 44 and ReadOnly gives 2.
        return addCardEditorFullHeight + editingControlsFullHeight + 4;
    }
    return 0;
}

void PNPListView::layoutStateDependentViews()
{
    // The delegate is held weakly; without one only the signal goes out.
    if (m_delegate)
        m_delegate->listViewDidChangeMinHeight(this);
    emit layoutChanged();
}

void PNPListView::setEditorWithKeyboard(Editor editor)
{
    if (editor == m_editorWithKeyboard)
        return;
    const Editor previous = m_editorWithKeyboard;
    m_editorWithKeyboard = editor;
    // The signal goes out before the end step of the previous editor and the begin step of the
    // next. Moving from AddCard to ListName therefore sets Normal before the name editor starts.
    emit editorWithKeyboardChanged();
    if (previous == Editor::AddCard)
        addCardEditorDidEndEditing();
    else if (previous == Editor::ListName)
        listNameEditorDidEndEditing();
    if (editor == Editor::AddCard)
        addCardEditorDidBeginEditing();
    else if (editor == Editor::ListName)
        listNameEditorDidBeginEditing();
}

void PNPListView::setAddCardText(const QString &text)
{
    const qsizetype lineBreak = lineBreakIn(text);
    // Example: "Milk\nEggs" keeps "Milk" and then acts as Add. Add still runs when the kept text
    // did not change.
    const QString kept = lineBreak < 0 ? text : text.left(lineBreak);
    if (kept != m_addCardText) {
        m_addCardText = kept;
        emit addCardTextChanged();
    }
    if (lineBreak >= 0)
        addNewCard();
}

void PNPListView::setListNameEditorText(const QString &text)
{
    const qsizetype lineBreak = lineBreakIn(text);
    const QString kept = lineBreak < 0 ? text : text.left(lineBreak);
    if (kept != m_listNameEditorText) {
        m_listNameEditorText = kept;
        emit listNameEditorTextChanged();
    }
    // The break ends editing only while the name editor has the keyboard, and that end step saves
    // the name.
    if (lineBreak >= 0 && m_editorWithKeyboard == Editor::ListName)
        setEditorWithKeyboard(Editor::None);
}

void PNPListView::addCardEditorDidBeginEditing()
{
    setState(State::AddingCard);
    scrollToBottom();
}

void PNPListView::addCardEditorDidEndEditing()
{
    if (m_delegate)
        m_delegate->listViewDidStopAddingCard(this);
    if (m_state == State::AddingCard)
        setState(State::Normal);
}

void PNPListView::listNameEditorDidBeginEditing()
{
    // The editor starts from the list's name, or from the shown name when there is no list.
    m_listNameEditorText = m_list ? m_list->name() : m_name;
    emit listNameEditorTextChanged();
}

void PNPListView::listNameEditorDidEndEditing()
{
    const QString name = PNPStrings::trim(m_listNameEditorText);
    m_listNameEditorText.clear();
    emit listNameEditorTextChanged();
    // A name that is blank after trimming is dropped and the old name stays.
    if (name.isEmpty())
        return;
    // The column shows the new name before the delegate is told of it.
    setName(name);
    if (m_delegate)
        m_delegate->listViewSetListName(this, name);
}

void PNPListView::addNewCard()
{
    const QString text = PNPStrings::trim(m_addCardText);
    m_addCardText.clear();
    emit addCardTextChanged();
    // Blank text closes the editor, which ends adding. Other text goes to the delegate and the
    // editor stays open for the next card.
    if (text.isEmpty())
        setEditorWithKeyboard(Editor::None);
    else if (m_delegate)
        m_delegate->listViewAddCardWithText(this, text);
}

void PNPListView::beginAddingCardButtonPressed()
{
    // The delegate hears of it before the editor gets the keyboard, so the state is still Normal
    // then.
    if (m_delegate)
        m_delegate->listViewWillBeginAddingCard(this);
    setEditorWithKeyboard(Editor::AddCard);
}

void PNPListView::addButtonPressed()
{
    addNewCard();
}

void PNPListView::cancelAddingCard()
{
    m_addCardText.clear();
    emit addCardTextChanged();
    if (m_editorWithKeyboard == Editor::AddCard)
        setEditorWithKeyboard(Editor::None);
}

void PNPListView::cancelEditing()
{
    setEditorWithKeyboard(Editor::None);
}

void PNPListView::didTapMenuButton(const QRectF &anchor)
{
    // Stored before the delegate is told, so the delegate can read menuAnchor().
    m_menuAnchor = anchor;
    if (m_delegate)
        m_delegate->listViewShouldShowMenu(this);
}

void PNPListView::didTapListName()
{
    if (m_delegate)
        m_delegate->listViewDidTapListName(this);
}

void PNPListView::beginEditingListName()
{
    setEditorWithKeyboard(Editor::ListName);
}

void PNPListView::didSelectRow(int row)
{
    // Rows out of range are ignored, and so is every row when there is no delegate; the delegate
    // can also refuse a selection.
    if (row < 0 || row >= m_cards->rowCount() || !m_delegate
        || !m_delegate->listViewCanSelectCardAtIndex(this, row))
        return;
    // The tile is made here if the row has not shown one yet.
    m_delegate->listViewDidSelectCardView(this, m_cards->tileForCard(m_cards->entries().at(row).card));
}

void PNPListView::scrollToBottom(bool animated)
{
    emit scrollToBottomRequested(PNPUtils::animationDurationMs(animated));
}
