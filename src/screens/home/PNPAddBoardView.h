#pragma once

#include "PNPBoardPresentation.h"
#include "PNPChoiceListModel.h"
#include "PNPNewBoardForm.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PNPAddBoardView;
class PNPMember;
class PNPOrganization;

// What the tablet boards list does for its inline form.
class PNPAddBoardViewDelegate {
public:
    virtual ~PNPAddBoardViewDelegate() = default;
    // Return with a name: the form now shows the name read-only with a spinner; the list sends the board.
    virtual void shouldAddBoardFromAddBoardView(PNPAddBoardView *view) = 0;
    // Editing ended without adding: the list closes the form.
    virtual void shouldHideAddBoardView(PNPAddBoardView *view) = 0;
};

// The small form in a section of the tablet boards list that creates a board by name: a name field, a
// visibility button (the visibility's coloured mark and short text) and a spinner. The board goes to the
// organization of the section the form is tagged with, with a visibility the member may give it there.
class PNPAddBoardView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the boards list")
    Q_PROPERTY(int section READ section CONSTANT)
    Q_PROPERTY(QString namePlaceholder READ namePlaceholder CONSTANT)
    Q_PROPERTY(QString boardName READ boardName WRITE setBoardName NOTIFY changed)
    Q_PROPERTY(bool editing READ isEditing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool adding READ isAdding NOTIFY changed)
    Q_PROPERTY(int visibility READ visibility NOTIFY changed)
    Q_PROPERTY(QString visibilityText READ visibilityText NOTIFY changed)
    Q_PROPERTY(PNPBoardPresentation::VisibilityMark visibilityMark READ visibilityMark NOTIFY changed)
    Q_PROPERTY(bool visibilityButtonShown READ isVisibilityButtonShown NOTIFY changed)
    Q_PROPERTY(bool spinnerShown READ isSpinnerShown NOTIFY changed)
    Q_PROPERTY(bool nameReadOnly READ isNameReadOnly NOTIFY changed)
public:
    // The visibility popover's rows are this high.
    static constexpr qreal visibilityRowHeight = 72;

    PNPAddBoardView(PNPMember *member, PNPOrganization *organization, int section, QObject *parent = nullptr);

    void setDelegate(PNPAddBoardViewDelegate *delegate) { m_delegate = delegate; }
    int section() const { return m_section; }
    PNPOrganization *organization() const { return m_form.organization(); }
    const PNPNewBoardForm &form() const { return m_form; }

    static QString namePlaceholder() { return QStringLiteral("Board Name"); }
    // The name field's text.
    QString boardName() const { return m_boardName; }
    void setBoardName(const QString &name);
    // Whether the name field has the keyboard.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    bool isAdding() const { return m_adding; }

    int visibility() const { return m_form.visibility(); }
    QString visibilityText() const { return m_form.visibilityText(); }
    PNPBoardPresentation::VisibilityMark visibilityMark() const;
    // The popover's rows: each visibility the member may give the board, with its description and coloured
    // picture, the current one checked.
    QList<PNPChoiceListModel::Row> visibilityRows() const;
    Q_INVOKABLE void selectVisibilityRow(int row);
    // The visibility button at (x, y) of the window asks for the choices (the boards list shows them).
    Q_INVOKABLE void didTapVisibilityButton(qreal x, qreal y);

    // While adding, the name shows as a plain read-only label beside the spinner, without the button.
    bool isVisibilityButtonShown() const { return !m_adding; }
    bool isSpinnerShown() const { return m_adding; }
    bool isNameReadOnly() const { return m_adding; }

    // Return in the name field: an empty (or blank) name only gives the keyboard up; a name starts adding.
    Q_INVOKABLE void returnPressed();
    // Gives the keyboard up; ending editing without adding asks the delegate to hide the form.
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void visibilityChoicesRequested(qreal x, qreal y);

private:
    PNPMember *m_member; // belongs to the store
    PNPNewBoardForm m_form;
    int m_section;
    PNPAddBoardViewDelegate *m_delegate = nullptr;
    QString m_boardName;
    bool m_editing = false;
    bool m_adding = false;
};
