#pragma once

#include "PNPCardDueDateViewControllerDelegate.h"
#include "PNPCardMenuPadViewController.h"
#include "PNPCardPadDocking.h"
#include "PNPCardPadHeaderButtons.h"
#include "PNPCardViewController.h"
#include "PNPKeyboardFollower.h"
#include "PNPStoreReference.h"
#include "PNPTapToDismissViewController.h"
#include "PNPWeakDelegate.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

Q_MOC_INCLUDE("PNPCardActivityViewController.h")
Q_MOC_INCLUDE("PNPChecklistsPadViewController.h")
Q_MOC_INCLUDE("PNPAttachmentsPadViewController.h")

class PNPAttachmentsPadViewController;
class PNPBoard;
class PNPCardActivityViewController;
class PNPCardViewControllerDelegate;
class PNPChecklistsPadViewController;
class PNPMemberImageView;
class PNPNavigationController;

// The tablet's card screen, a sheet over the board: a header with the one-line name, the description
// edited in place and a right column (badges, "LABELS", "MEMBERS"); a toolbar with the buttons the card's
// state allows and three tabs (activity, checklists, attachments) whose contents are made on first use;
// the due date, vote, menu, member and label pickers as popovers, one at a time. Taps inside and outside
// the sheet end editing first, then reach the tab's content, and only then close the sheet.
class PNPCardPadViewController : public PNPTapToDismissViewController,
                                 public PNPCardViewController,
                                 public PNPCardMenuPadViewControllerDelegate,
                                 public PNPCardDueDateViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool editable READ isEditable NOTIFY editabilityChanged)
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml NOTIFY descriptionChanged)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY descriptionChanged)
    Q_PROPERTY(bool descriptionShown READ isDescriptionShown NOTIFY descriptionChanged)
    Q_PROPERTY(bool editingDescription READ isEditingDescription NOTIFY editingChanged)
    Q_PROPERTY(QString saveButtonTitle READ saveButtonTitle CONSTANT)
    Q_PROPERTY(QVariantList badges READ badges NOTIFY rightColumnChanged)
    Q_PROPERTY(bool labelsSectionShown READ isLabelsSectionShown NOTIFY rightColumnChanged)
    Q_PROPERTY(QVariantList labelChips READ labelChips NOTIFY rightColumnChanged)
    Q_PROPERTY(bool membersSectionShown READ isMembersSectionShown NOTIFY rightColumnChanged)
    Q_PROPERTY(QVariantList memberPictures READ memberPictures NOTIFY rightColumnChanged)
    Q_PROPERTY(QString labelsTitle READ labelsTitle CONSTANT)
    Q_PROPERTY(QString membersTitle READ membersTitle CONSTANT)
    Q_PROPERTY(qreal memberPictureSize READ memberPictureSize CONSTANT)
    Q_PROPERTY(QVariantList headerButtons READ headerButtonsForView NOTIFY headerButtonsChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY headerButtonsChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY tabChanged)
    Q_PROPERTY(int highlightedTabIndex READ highlightedTabIndex NOTIFY tabChanged)
    Q_PROPERTY(
        PNPViewController *activeContentViewController READ activeContentViewController NOTIFY tabChanged)
    Q_PROPERTY(
        PNPCardActivityViewController *activityViewController READ activityViewController NOTIFY tabChanged)
    Q_PROPERTY(qreal headerHeight READ headerHeight NOTIFY headerGeometryChanged)
    Q_PROPERTY(qreal headerOffset READ headerOffset NOTIFY headerGeometryChanged)
    Q_PROPERTY(qreal scrollPosition READ scrollPosition NOTIFY headerGeometryChanged)
    Q_PROPERTY(qreal tabContentHeight READ tabContentHeight NOTIFY headerGeometryChanged)
    Q_PROPERTY(bool headerViewWantsFullScreen READ headerViewWantsFullScreen NOTIFY headerGeometryChanged)
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY headerGeometryChanged)
    Q_PROPERTY(QString iconFont READ iconFont CONSTANT)
public:
    using HeaderButton = PNPCardPadHeaderButtons::Button;
    using ToolbarDock = PNPCardPadDocking::Dock;
    // What a tap inside the sheet hit, as the view finds it: the description page counts only outside its
    // links, and the comment buttons of the activity tab count apart from the rest of the tab's content.
    enum class TapTarget {
        Header,
        NameField,
        DescriptionPage,
        DescriptionField,
        SaveButton,
        LabelsSection,
        MembersSection,
        Content,
        ContentCommentButton
    };
    Q_ENUM(TapTarget)
    // The popover open, if any.
    enum class Popover { None, DueDate, Menu, Vote, Members, Labels };
    Q_ENUM(Popover)
    // Where a popover points: its control's rectangle in the window, asked again after a rotation.
    using AnchorView = std::function<QRectF()>;

    static constexpr qreal toolbarHeight = 44;
    static constexpr qreal saveButtonHeight = 44;
    static constexpr qreal memberPictureSizeValue = 44;

    PNPCardPadViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);
    ~PNPCardPadViewController() override;

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    PNPCard *card() const override { return m_card; }
    PNPMember *member() const override { return m_member; }
    PNPViewController *cardScreen() override { return this; }
    // Passed on to the activity tab (made first if need be): the action goes on top, and the card's newest
    // action date follows it.
    void didCreateAction(PNPAction *action) override;
    void didChangeAction(PNPAction *action) override;

    // ---- The header ----
    QString name() const;
    // Online, and the member may change the card.
    bool isEditable() const;
    QString descriptionHtml() const;
    QString descriptionText() const;
    // Hidden only when nothing can be shown or added: not editable and empty.
    bool isDescriptionShown() const;
    bool isEditingName() const { return m_editingName; }
    bool isEditingDescription() const { return m_editingDescription; }
    QString saveButtonTitle() const { return QStringLiteral("Save"); }
    // The name as stored: white space trimmed from both ends, line breaks kept; nothing when that is empty.
    static QString trimmedName(const QString &text);
    // The description as stored: the empty string when only white space and line breaks, else as typed.
    static QString savedDescription(const QString &text);

    // ---- The right column ----
    QVariantList badges() const { return m_badges; }
    bool isLabelsSectionShown() const { return !m_labelChips.isEmpty(); }
    QVariantList labelChips() const { return m_labelChips; }
    bool isMembersSectionShown() const { return !m_memberPictures.isEmpty(); }
    QVariantList memberPictures() const { return m_memberPictures; }
    QString labelsTitle() const { return QStringLiteral("LABELS"); }
    QString membersTitle() const { return QStringLiteral("MEMBERS"); }
    qreal memberPictureSize() const { return memberPictureSizeValue; }
    Q_INVOKABLE void setRightColumnWidth(qreal width);
    void updateRightColumn();

    // ---- The toolbar ----
    QList<HeaderButton> headerButtons() const { return m_headerButtons.buttons; }
    QVariantList headerButtonsForView() const;
    QString statusText() const { return m_headerButtons.statusText; }
    void updateHeaderButtons();
    // The view reports where each header button (a HeaderButton) is, in window coordinates, when asked.
    Q_INVOKABLE void setHeaderButtonAnchor(int button, const QRectF &anchor);
    Q_INVOKABLE void headerButtonTapped(int button);

    // ---- Tabs ----
    QStringList tabTitles() const;
    // 0 activity, 1 checklists, 2 attachments; -1 before the first appearance.
    int selectedTabIndex() const { return m_selectedTabIndex; }
    // The tab shown selected: none while the header fills the screen.
    int highlightedTabIndex() const;
    PNPViewController *activeContentViewController() const { return m_activeContent; }
    PNPCardActivityViewController *activityViewController() const { return m_activity; }
    PNPChecklistsPadViewController *checklistsViewController() const { return m_checklists; }
    PNPAttachmentsPadViewController *attachmentsViewController() const { return m_attachments; }
    Q_INVOKABLE void selectTab(int index);

    // ---- Header and toolbar geometry ----
    const PNPCardPadDocking &docking() const { return m_docking; }
    qreal headerHeight() const { return m_docking.headerHeight(); }
    qreal headerOffset() const { return m_docking.headerOffset(); }
    qreal scrollPosition() const { return m_docking.scrollPosition(); }
    qreal tabContentHeight() const { return m_docking.tabContentHeight(); }
    bool headerViewWantsFullScreen() const { return m_docking.headerWantsFullScreen(); }
    qreal keyboardHeight() const { return m_keyboard.height(); }
    // The sheet's visible height and the heights of the description page and the right column, as the view
    // measures them.
    Q_INVOKABLE void setViewport(qreal visibleHeight, qreal descriptionPageHeight, qreal rightColumnHeight);
    qreal minimumHeaderHeight() const { return m_docking.minimumHeaderHeight(); }
    void dockToolbar(ToolbarDock dock);
    // The toolbar's drag: its movement since it began and its vertical velocity at the end, in points
    // (per second), positive downwards.
    Q_INVOKABLE void toolbarPanBegan();
    Q_INVOKABLE void toolbarPanMoved(qreal translation);
    Q_INVOKABLE void toolbarPanEnded(qreal velocity);

    // ---- Editing ----
    Q_INVOKABLE void beginEditingName();
    Q_INVOKABLE void nameTextChanged(const QString &text);
    // Return, or the focus left the field: the name is saved (an empty one reverts).
    Q_INVOKABLE void endEditingName();
    // A tap on the description page outside its links: the editor gets the focus (editable cards only).
    void showDescriptionRequested();
    Q_INVOKABLE void descriptionLinkTapped(const QUrl &url);
    Q_INVOKABLE void saveDescription(const QString &text);
    // Editing the description ended any other way than Save: nothing is kept.
    Q_INVOKABLE void endEditingDescription();

    // ---- Taps ----
    // Outside the sheet: nothing while a popover shows; else the description editing ends unsaved, or the
    // name editing ends (saved), or the tab's content takes the tap, or the delegate is asked to close.
    void didTapOutside() override;
    // Inside: nothing while a popover shows; while the description is edited, any tap but on Save or in
    // the editor ends that editing; a tap in "LABELS" or "MEMBERS" opens that picker; the page opens the
    // editor; else the name editing ends, or the tab's content gets the tap. A tap in the field being
    // edited is the field's own.
    Q_INVOKABLE void didTapInside(TapTarget target);

    // ---- Popovers ----
    Popover currentPopover() const { return m_currentPopoverKind; }
    PNPNavigationController *currentPopoverController() const { return m_currentPopover; }
    QRectF currentPopoverAnchor() const;
    int currentPopoverArrowDirections() const { return m_currentPopoverArrowDirections; }
    // Shows the screen in a popover at the anchor, after closing the one shown without animation.
    void presentPopoverWithContentViewController(
        PNPViewController *content, Popover kind, AnchorView anchorView, int arrowDirections);
    void manuallyDismissCurrentPopoverAnimated(bool animated);
    // After a rotation: the popover points at its control again.
    void redisplayCurrentPopover();

    void cardMenuDidRequestArchive(PNPCardMenuPadViewController *menu) override;
    void cardMenuDidRequestDelete(PNPCardMenuPadViewController *menu) override;
    void shouldDismissCardDueDateViewController(PNPCardDueDatePadViewController *controller) override;

    QString iconFont() const;
    Q_INVOKABLE static QString headerButtonGlyph(int button);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void reachabilityActuallyChanged() override;

signals:
    void nameChanged();
    void editabilityChanged();
    void descriptionChanged();
    void editingChanged();
    void rightColumnChanged();
    void headerButtonsChanged();
    void tabChanged();
    void headerGeometryChanged();
    // The view moves the focus into (or out of) the name or description field.
    void nameFocusRequested(bool focused);
    void descriptionFocusRequested(bool focused);
    // The view reports the header buttons' places (setHeaderButtonAnchor) now.
    void headerButtonAnchorsRequested();

private:
    void updateOfflineAndPermissionyStuff();
    void observeCard();
    void observeBoard();
    void endObservations();
    PNPViewController *makeContent(int index);
    void openPicker(Popover kind);
    bool canOpenPickers() const;
    // Whether the active content took a tap outside the sheet (ending its own editing).
    bool activeContentDidTapOutside();
    void activeContentDidTapInside(bool onCommentButton);
    void popoverDidClose(PNPNavigationController *container);
    void unarchive();
    void saveCard();
    static void saveStore();
    void setEditingDescription(bool editing);
    // A field of the active content is being edited and kept in view.
    bool isFieldTracked() const;
    // Runs a change of the docking and tells the view what moved.
    void changeHeaderGeometry(const std::function<void()> &change);
    void releaseToolbar(qreal velocity);

    PNPStoreReference<PNPCard> m_card;
    PNPStoreReference<PNPMember> m_member;
    PNPWeakDelegate<PNPCardViewControllerDelegate> m_delegate;

    bool m_editingName = false;
    QString m_editedName;
    bool m_editingDescription = false;

    QVariantList m_badges;
    QVariantList m_labelChips;
    QVariantList m_memberPictures;
    QHash<QString, PNPMemberImageView *> m_pictures; // by member identifier, kept while the screen lives
    qreal m_rightColumnWidth = 200;

    PNPCardPadHeaderButtons m_headerButtons;
    QHash<HeaderButton, QRectF> m_headerButtonAnchors;

    int m_selectedTabIndex = -1;
    PNPViewController *m_activeContent = nullptr;
    PNPCardActivityViewController *m_activity = nullptr;
    PNPChecklistsPadViewController *m_checklists = nullptr;
    PNPAttachmentsPadViewController *m_attachments = nullptr;

    PNPCardPadDocking m_docking;
    PNPKeyboardFollower m_keyboard { this,
        [this] { changeHeaderGeometry([this] { m_docking.setKeyboardHeight(m_keyboard.height()); }); } };

    QPointer<PNPNavigationController> m_currentPopover;
    const QObject *m_currentPopoverIdentity = nullptr; // compared only, never used
    Popover m_currentPopoverKind = Popover::None;
    AnchorView m_currentPopoverAnchorView;
    int m_currentPopoverArrowDirections = 0;

    QList<int> m_observations;
    QList<int> m_boardObservations;
    bool m_alreadyAppeared = false;
};
