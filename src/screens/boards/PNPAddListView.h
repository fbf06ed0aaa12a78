#pragma once

#include "PNPWeakDelegate.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class PNPAddListView;

// The board, which creates the list or closes the form.
class PNPAddListViewDelegate {
public:
    virtual ~PNPAddListViewDelegate() = default;
    virtual void shouldAddListView(PNPAddListView *addListView) = 0;
    virtual void cancelAddListView(PNPAddListView *addListView) = 0;
};

// The add-list form in the slot after the last column: while editing, a one-line name editor with Add and
// Cancel; while the list is being created, the name with a spinner. Losing the keyboard while editing
// cancels the form. The board places the form in the slot and sets its height; the view
// (PNPAddListView.qml) binds to what this says and reports the editor's text and keyboard.
class PNPAddListView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the board")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY frameChanged)
    Q_PROPERTY(qreal height READ height NOTIFY frameChanged)
    Q_PROPERTY(qreal opacity READ opacity NOTIFY frameChanged)
    Q_PROPERTY(int animationMs READ animationMs NOTIFY frameChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool textViewHasKeyboard READ textViewHasKeyboard NOTIFY keyboardChanged)
    Q_PROPERTY(QString nameLabelText READ nameLabelText NOTIFY stateChanged)
    Q_PROPERTY(qreal nameAreaHeight READ nameAreaHeight NOTIFY stateChanged)
    Q_PROPERTY(qreal nameInset READ nameInset CONSTANT)
    Q_PROPERTY(qreal controlsHeight READ controlsHeight CONSTANT)
    Q_PROPERTY(QString addButtonTitle READ addButtonTitle CONSTANT)
    Q_PROPERTY(QString cancelButtonTitle READ cancelButtonTitle CONSTANT)
    Q_PROPERTY(QString placeholderText READ placeholderText CONSTANT)
public:
    enum class State { Editing = 0, Adding = 1 };
    Q_ENUM(State)

    // The slot at rest, the row of buttons (or the spinner) below the name, and the cap on the name's
    // height while it is being added.
    static constexpr qreal restingHeight = 44;
    static constexpr qreal controlsFullHeight = 44;
    static constexpr qreal minimumNameAreaHeight = 44;
    static constexpr qreal maximumNameHeight = 110;

    explicit PNPAddListView(QObject *parent = nullptr);

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    State state() const { return m_state; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);

    // Editing state, no text, the name collapsed.
    void reset();
    // Shows the name being added with the spinner; the editor gives up the keyboard.
    void willAddListWithName(const QString &name);
    // Ignored while adding; otherwise the editor gives up the keyboard (which cancels), or, when it does
    // not have it, the delegate is told to cancel.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void didTapAddButton();
    // The name label takes the height of its text.
    void resizeNameLabel();
    // The height the form needs at this width: the name (at least 44) and the row below it.
    qreal sizeThatFits(qreal width) const;

    QString text() const { return m_text; }
    // The name is one line: a line break is cut off with what follows and adds the list.
    void setText(const QString &text);
    QString nameLabelText() const { return m_nameLabelText; }
    qreal nameLabelHeight() const { return m_nameLabelHeight; }
    qreal nameAreaHeight() const;
    qreal nameInset() const;
    qreal controlsHeight() const { return controlsFullHeight; }

    // ---- Keyboard ----
    bool textViewHasKeyboard() const { return m_textViewHasKeyboard; }
    // The view reports the editor getting or losing the keyboard; losing it while editing cancels.
    Q_INVOKABLE void setTextViewHasKeyboard(bool hasKeyboard);
    void becomeFirstResponder() { setTextViewHasKeyboard(true); }
    void resignFirstResponder() { setTextViewHasKeyboard(false); }

    // ---- Frame (set by the board) ----
    bool isShown() const { return m_shown; }
    qreal height() const { return m_height; }
    qreal opacity() const { return m_opacity; }
    // How long the view takes to reach the current height and opacity.
    int animationMs() const { return m_animationMs; }
    // Shows the form at its height, growing to it over `animationMs`.
    void showWithHeight(qreal height, int animationMs);
    void setHeight(qreal height, int animationMs);
    // Back to the resting height and hidden: with an animation, it fades out on the way and is hidden
    // (at full opacity again) at the end.
    void hideAnimated(bool animated);

    static QString addButtonTitle();
    static QString cancelButtonTitle();
    static QString placeholderText();

signals:
    void stateChanged();
    void frameChanged();
    void textChanged();
    void keyboardChanged();

private:
    void setState(State state);
    void finishHiding();

    PNPWeakDelegate<PNPAddListViewDelegate> m_delegate;
    State m_state = State::Editing;
    qreal m_width = 0;
    QString m_text;
    QString m_nameLabelText;
    qreal m_nameLabelHeight = 0;
    bool m_textViewHasKeyboard = false;
    bool m_shown = false;
    qreal m_height = restingHeight;
    qreal m_opacity = 1;
    int m_animationMs = 0;
    QTimer m_hideTimer;
};
