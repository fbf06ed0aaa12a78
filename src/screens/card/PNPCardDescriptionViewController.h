#pragma once

#include "PNPCardDetailViewController.h"
#include "PNPKeyboardFollower.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPDescriptionPageHost.h")

class PNPCardDescriptionViewControllerDelegate;
class PNPDescriptionPageHost;

// The phone's description screen: the card's description as the rendered page, or a plain text editor
// for it. "Edit" and "Done" work only online. An empty description opens in the editor. The screen saves
// nothing itself: "Done", and leaving while the editor shows, hand the editor's text to the delegate. A
// description changed elsewhere shows at once on the page, and never replaces text being edited.
class PNPCardDescriptionViewController : public PNPCardDetailViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(bool editingDescription READ isEditingDescription NOTIFY editingDescriptionChanged)
    Q_PROPERTY(QString rightButtonTitle READ rightButtonTitle NOTIFY editingDescriptionChanged)
    Q_PROPERTY(bool rightButtonEnabled READ isRightButtonEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(QString editorText READ editorText NOTIFY editorTextChanged)
    Q_PROPERTY(PNPDescriptionPageHost *page READ page CONSTANT)
    Q_PROPERTY(qreal editorInset READ editorInset CONSTANT)
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
public:
    static constexpr qreal editorInset() { return 8; }

    PNPCardDescriptionViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);
    ~PNPCardDescriptionViewController() override;

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    bool isEditingDescription() const { return m_editingDescription; }
    // Shows the page or the editor, and moves the focus into or out of the editor.
    void setEditingDescription(bool editing);
    // The same without moving the focus.
    void setEditingDescription(bool editing, bool lying);

    // "Done" while editing, "Edit" while the page shows; enabled only online.
    QString rightButtonTitle() const;
    bool isRightButtonEnabled() const { return m_rightButtonEnabled; }
    // What the editor holds: the member's text while editing, the card's description otherwise.
    QString editorText() const { return m_editorText; }
    PNPDescriptionPageHost *page() const { return m_page; }
    // The keyboard's overlap with the view while the screen shows.
    qreal keyboardHeight() const { return m_keyboard.height(); }

    // ---- What the member does ----
    Q_INVOKABLE void editorTextEdited(const QString &text);
    Q_INVOKABLE void rightButtonTapped();
    Q_INVOKABLE void backButtonTapped();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void editingDescriptionChanged();
    void buttonsChanged();
    void editorTextChanged();
    void keyboardHeightChanged();
    // The view gives the editor the focus (its caret at the end) or takes it away.
    void editorFocusRequested(bool focused);

private:
    QString description() const;
    void setEditorText(const QString &text);
    void refreshButtons();
    void showPage();
    void descriptionChanged();

    PNPWeakDelegate<PNPCardDescriptionViewControllerDelegate> m_delegate;
    PNPDescriptionPageHost *m_page;
    bool m_editingDescription = false;
    bool m_rightButtonEnabled = false;
    QString m_editorText;
    PNPKeyboardFollower m_keyboard { this, [this] { emit keyboardHeightChanged(); } };
};
