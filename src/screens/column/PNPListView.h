#pragma once

#include "PNPListCardsModel.h"
#include "PNPWeakDelegate.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <QtQmlIntegration/qqmlintegration.h>

class PNPList;
class PNPListViewDataSource;
class PNPListViewDelegate;

// A list column: the list's name, its cards' tiles, and at the bottom either the button that starts
// adding a card or, while adding, the add-card editor with its Add and Cancel buttons. The column knows
// nothing of the board: it asks its data source and tells its delegate (both the board). The view
// (PNPListView.qml) binds to what this says and reports taps and which editor has the keyboard.
class PNPListView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Columns are made by the board")
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal maxNameHeight READ maxNameHeight WRITE setMaxNameHeight NOTIFY layoutChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(qreal nameLabelHeight READ nameLabelHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal nameInset READ nameInset CONSTANT)
    Q_PROPERTY(qreal bottomAreaHeight READ bottomAreaHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal addCardEditorHeight READ addCardEditorHeight NOTIFY layoutChanged)
    Q_PROPERTY(qreal editingControlsHeight READ editingControlsHeight CONSTANT)
    Q_PROPERTY(qreal minHeight READ minHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool beginAddingCardsButtonShown READ beginAddingCardsButtonShown NOTIFY stateChanged)
    Q_PROPERTY(bool editingControlsShown READ editingControlsShown NOTIFY stateChanged)
    Q_PROPERTY(bool menuButtonShown READ menuButtonShown NOTIFY stateChanged)
    Q_PROPERTY(Editor editorWithKeyboard READ editorWithKeyboard NOTIFY editorWithKeyboardChanged)
    Q_PROPERTY(QString addCardText READ addCardText WRITE setAddCardText NOTIFY addCardTextChanged)
    Q_PROPERTY(QString listNameEditorText READ listNameEditorText WRITE setListNameEditorText NOTIFY
            listNameEditorTextChanged)
    Q_PROPERTY(PNPListCardsModel *cards READ cards CONSTANT)
    Q_PROPERTY(qreal contentOffsetY READ contentOffsetY WRITE setContentOffsetY NOTIFY contentOffsetYChanged)
    Q_PROPERTY(QRectF frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
public:
    enum class State { Normal = 0, ReadOnly = 1, AddingCard = 2 };
    Q_ENUM(State)
    enum class Editor { None, AddCard, ListName };
    Q_ENUM(Editor)

    static constexpr qreal nameInsetWidth = 11;
    static constexpr qreal minimumNameLabelHeight = 44;
    static constexpr qreal addCardEditorFullHeight = 66;
    static constexpr qreal editingControlsFullHeight = 44;
    static constexpr qreal beginAddingCardsButtonFullHeight = 44;
    static constexpr qreal readOnlyBottomAreaHeight = 2;

    // The font of a list's name wherever it shows (styleNameLabel / styleNameTextView).
    static QFont nameFont();

    explicit PNPListView(qreal width, QObject *parent = nullptr);
    ~PNPListView() override;

    PNPList *list() const { return m_list; }
    // Shows the list (update()).
    void setList(PNPList *list);
    // Name from the list; normal state when the data source lets cards be added, else read-only.
    void update();

    // Both are QObjects held weakly.
    template <class DataSource> void setDataSource(DataSource *dataSource) { m_dataSource.set(dataSource); }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    qreal width() const { return m_width; }
    void setWidth(qreal width);
    qreal maxNameHeight() const { return m_maxNameHeight; }
    void setMaxNameHeight(qreal height);
    State state() const { return m_state; }
    // Adding a card is entered only from the normal state.
    void setState(State state);
    QString name() const { return m_name; }

    qreal nameInset() const { return nameInsetWidth; }
    qreal nameLabelHeight() const;
    qreal bottomAreaHeight() const;
    qreal addCardEditorHeight() const { return m_state == State::AddingCard ? addCardEditorFullHeight : 0; }
    qreal editingControlsHeight() const { return editingControlsFullHeight; }
    // The name label and the bottom area; the rows come on top.
    qreal minHeight() const { return nameLabelHeight() + bottomAreaHeight(); }
    bool beginAddingCardsButtonShown() const { return m_state == State::Normal; }
    bool editingControlsShown() const { return m_state == State::AddingCard; }
    bool menuButtonShown() const { return m_state != State::ReadOnly; }

    // The rows the board gives the column.
    PNPListCardsModel *cards() const { return m_cards; }
    // How far the rows are scrolled; the view reports it and follows it when the board restores it.
    qreal contentOffsetY() const { return m_contentOffsetY; }
    void setContentOffsetY(qreal offset);
    // Where the column stands on the board, in the board's content coordinates (the board lays it out).
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    // Near enough the shown part of the board for its view to be made (the board decides).
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // Tells the board the minimum height and lays out what depends on the state.
    void layoutStateDependentViews();

    // ---- Editors and keyboard ----
    Editor editorWithKeyboard() const { return m_editorWithKeyboard; }
    bool isEditingListName() const { return m_editorWithKeyboard == Editor::ListName; }
    // The view gives an editor the keyboard or reports that it lost it; the begin and end of editing follow.
    Q_INVOKABLE void setEditorWithKeyboard(Editor editor);
    QString addCardText() const { return m_addCardText; }
    // A text with a line break is cut at it and the break acts as Add.
    void setAddCardText(const QString &text);
    QString listNameEditorText() const { return m_listNameEditorText; }
    // A line break ends editing.
    void setListNameEditorText(const QString &text);

    // ---- Taps ----
    Q_INVOKABLE void beginAddingCardButtonPressed();
    Q_INVOKABLE void addButtonPressed();
    Q_INVOKABLE void cancelAddingCard();
    // Takes the keyboard from both editors.
    Q_INVOKABLE void cancelEditing();
    // `anchor`: the menu button in window coordinates, where a popover menu points.
    Q_INVOKABLE void didTapMenuButton(const QRectF &anchor = QRectF());
    QRectF menuAnchor() const { return m_menuAnchor; }
    Q_INVOKABLE void didTapListName();
    // The board allowed renaming: the name editor gets the keyboard.
    void beginEditingListName();
    Q_INVOKABLE void didSelectRow(int row);
    // Lays out the rows and shows the last one.
    void scrollToBottom(bool animated = false);

signals:
    void layoutChanged();
    void stateChanged();
    void nameChanged();
    void editorWithKeyboardChanged();
    void addCardTextChanged();
    void listNameEditorTextChanged();
    // The view scrolls its rows to the bottom, in an animation of that duration (0: at once).
    void scrollToBottomRequested(int durationMs);
    void contentOffsetYChanged();
    void frameChanged();
    void shownChanged();

private:
    void addNewCard();
    void addCardEditorDidBeginEditing();
    void addCardEditorDidEndEditing();
    void listNameEditorDidBeginEditing();
    void listNameEditorDidEndEditing();
    void setName(const QString &name);

    PNPList *m_list = nullptr; // belongs to the store
    PNPWeakDelegate<PNPListViewDataSource> m_dataSource;
    PNPWeakDelegate<PNPListViewDelegate> m_delegate;
    PNPListCardsModel *m_cards;
    qreal m_width;
    qreal m_maxNameHeight = 110;
    mutable qreal m_nameLabelHeight = -1; // measured on first use after a change of name or size
    QRectF m_frame;
    bool m_shown = false;
    State m_state = State::Normal;
    QString m_name;
    Editor m_editorWithKeyboard = Editor::None;
    QString m_addCardText;
    QString m_listNameEditorText;
    qreal m_contentOffsetY = 0;
    QRectF m_menuAnchor;
};
