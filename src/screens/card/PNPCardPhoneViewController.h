#pragma once

#include "PNPCardDescriptionViewControllerDelegate.h"
#include "PNPCardScreenMode.h"
#include "PNPCardViewController.h"
#include "PNPKeyboardFollower.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPCardActivityViewController.h")
Q_MOC_INCLUDE("PNPCardDetailsBlock.h")
Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPCardActivityViewController;
class PNPCardDetailsBlock;
class PNPMemberImageView;
class PNPCardViewControllerDelegate;

// The phone's card screen: the board and list line, the name (editable while online for members who may
// change the card), the archived badge, the description, the details block, and the card's activity with
// its comment composer. The navigation bar follows the mode: close and menu while viewing, Cancel and Done
// or Add while the name or a comment is written. The menu archives, unarchives, votes and deletes.
class PNPCardPhoneViewController : public PNPViewController,
                                   public PNPCardViewController,
                                   public PNPCardDescriptionViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QUrl coverUrl READ coverUrl NOTIFY cardChanged)
    Q_PROPERTY(qreal coverRowHeight READ coverRowHeight NOTIFY cardChanged)
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)
    Q_PROPERTY(QString listLine READ listLine NOTIFY cardChanged)
    Q_PROPERTY(QString name READ name NOTIFY cardChanged)
    Q_PROPERTY(bool nameEditable READ isEditable NOTIFY permissionsChanged)
    Q_PROPERTY(bool archivedBadgeShown READ isArchivedBadgeShown NOTIFY cardChanged)
    Q_PROPERTY(qreal archivedRowHeight READ archivedRowHeight NOTIFY cardChanged)
    Q_PROPERTY(QString archivedBadgeText READ archivedBadgeText CONSTANT)
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml NOTIFY cardChanged)
    Q_PROPERTY(QString composerNotice READ composerNotice NOTIFY permissionsChanged)
    Q_PROPERTY(PNPCardDetailsBlock *detailsBlock READ detailsBlock CONSTANT)
    Q_PROPERTY(PNPCardActivityViewController *activity READ activity CONSTANT)
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString leftButtonTitle READ leftButtonTitle NOTIFY modeChanged)
    Q_PROPERTY(QString leftButtonImage READ leftButtonImage NOTIFY modeChanged)
    Q_PROPERTY(QString rightButtonTitle READ rightButtonTitle NOTIFY modeChanged)
    Q_PROPERTY(QString rightButtonImage READ rightButtonImage NOTIFY modeChanged)
    Q_PROPERTY(QString leftButtonGlyph READ leftButtonGlyph NOTIFY modeChanged)
    Q_PROPERTY(QString rightButtonGlyph READ rightButtonGlyph NOTIFY modeChanged)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
    Q_PROPERTY(PNPMemberImageView *memberImage READ memberImage CONSTANT)
    Q_PROPERTY(Panel panel READ panel NOTIFY cardChanged)
    Q_PROPERTY(QString panelText READ panelText NOTIFY cardChanged)
public:
    // What covers the screen instead of the card: nothing, or the notice for a card never loaded on this
    // device while the service cannot be reached.
    enum class Panel { None, NotCached };
    Q_ENUM(Panel)

    PNPCardPhoneViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);
    ~PNPCardPhoneViewController() override;

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    PNPCard *card() const override { return m_card; }
    PNPMember *member() const override { return m_member; }
    PNPViewController *cardScreen() override { return this; }
    void didCreateAction(PNPAction *action) override;
    void didChangeAction(PNPAction *action) override;

    // Online, and the member may change the card.
    bool isEditable() const;
    bool canComment() const;
    // The cover image for the screen's width, when the card has a cover.
    QUrl coverUrl() const;
    qreal coverRowHeight() const { return coverUrl().isEmpty() ? 0 : 160; }
    Q_INVOKABLE void setCoverWidth(qreal width);
    // Pulling the table down past its top stretches the cover: its frame in the row grows by the overscroll
    // in height (upwards) and in width (centred); the row does not clip it.
    Q_INVOKABLE static QRectF coverFrame(qreal rowWidth, qreal rowHeight, qreal overscroll);
    // The part of the table the keyboard covers while the screen shows; the table's bottom inset.
    qreal keyboardHeight() const { return m_keyboard.height(); }
    // "<board> in list <list>" with both names bold (escaped), or "Loading list...".
    QString listLine() const;
    QString name() const;
    bool isArchivedBadgeShown() const;
    qreal archivedRowHeight() const { return isArchivedBadgeShown() ? 44 : 11; }
    QString archivedBadgeText() const;
    // The description rendered from Markdown (raw HTML shown as text, only web and mail links kept), or the
    // markup shown without one: "Tap to add a description" online, "No description" offline.
    QString descriptionHtml() const;
    // Instead of the comment text, for members who may not comment.
    QString composerNotice() const;
    PNPCardDetailsBlock *detailsBlock() const { return m_detailsBlock; }
    PNPCardActivityViewController *activity() const { return m_activity; }
    int mode() const { return m_mode; }
    QString leftButtonTitle() const { return PNPCardScreenMode::barButtonsForMode(m_mode).leftTitle; }
    QString leftButtonImage() const { return PNPCardScreenMode::barButtonsForMode(m_mode).leftImage; }
    QString rightButtonTitle() const { return PNPCardScreenMode::barButtonsForMode(m_mode).rightTitle; }
    QString rightButtonImage() const { return PNPCardScreenMode::barButtonsForMode(m_mode).rightImage; }

    QString leftButtonGlyph() const;
    QString rightButtonGlyph() const;
    QString iconFont() const;
    Panel panel() const;
    QString panelText() const;
    // The signed-in member's picture beside the comment composer.
    PNPMemberImageView *memberImage() const { return m_memberImage; }

    // ---- What the member does ----
    Q_INVOKABLE void beginEditingName();
    // The name text as typed: a line break keeps the text before it and finishes the editing.
    Q_INVOKABLE void nameTextChanged(const QString &text);
    Q_INVOKABLE void beginWritingComment();
    Q_INVOKABLE void endEditing();
    Q_INVOKABLE void leftButtonTapped();
    Q_INVOKABLE void rightButtonTapped();
    Q_INVOKABLE void openMenu();
    // The toggle button or the empty placeholder of the details block: flips the block, then keeps the
    // details row in view.
    Q_INVOKABLE void toggleDetails();
    // Keeping a row in view: when the row fits the visible height (the table's less the bar's and the
    // keyboard's), the offset that centres it in that height, never below 0; -1 when it does not fit.
    Q_INVOKABLE static qreal offsetToKeepRowInView(
        qreal rowTop, qreal rowHeight, qreal tableHeight, qreal barHeight, qreal keyboardHeight);
    // Whether the row lies wholly between the bar and the table's bottom edge at the offset given.
    Q_INVOKABLE static bool isRowFullyVisible(
        qreal rowTop, qreal rowHeight, qreal contentOffset, qreal tableHeight, qreal barHeight);
    // Opens the description screen.
    Q_INVOKABLE void descriptionRowTapped();
    // A link in the description opens outside the application.
    Q_INVOKABLE void descriptionLinkTapped(const QUrl &url);

    // An empty text after trimming becomes the empty description; any other is kept exactly as typed.
    void shouldSetCardDescription(const QString &text) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

    // What the member is told when someone else deletes the card while it shows.
    static QString deletedCardAlertTitle();
    static QString deletedCardAlertMessage();

signals:
    void cardChanged();
    void permissionsChanged();
    void modeChanged();
    // The view keeps the details row in view (offsetToKeepRowInView()).
    void keepDetailsInViewRequested();
    void keyboardHeightChanged();
    // The view gives the name text the focus (or takes it away when false).
    void nameFocusRequested(bool focused);

private:
    void setMode(PNPCardScreenMode::Mode mode);
    // A tap on a detail row pushes that detail's screen.
    void openDetailScreen(const QString &key);
    PNPViewController *pickerForDetail(const QString &key) const;
    void saveName();
    void saveCard();
    void saveStore();
    void menuChoice(int index, const struct PNPCardMenu &menu);
    void confirmDelete();
    void deleteCard();
    void didDeleteCard();
    void cardDeletedElsewhere();
    void endObservations();
    void observeCard();
    void updatePermissions();
    void loadFromTheInternetsIfOnline();

    PNPStoreReference<PNPCard> m_card;
    PNPStoreReference<PNPMember> m_member;
    PNPWeakDelegate<PNPCardViewControllerDelegate> m_delegate;
    PNPCardDetailsBlock *m_detailsBlock;
    PNPCardActivityViewController *m_activity;
    PNPMemberImageView *m_memberImage;
    PNPCardScreenMode::Mode m_mode = PNPCardScreenMode::Viewing;
    QString m_editedName;
    qreal m_coverWidth = 320;
    PNPKeyboardFollower m_keyboard { this, [this] { emit keyboardHeightChanged(); } };
    bool m_alreadyAppeared = false;
    bool m_deleting = false; // the card is being deleted, here or elsewhere
    QList<int> m_observations;
};
