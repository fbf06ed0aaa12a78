#pragma once

#include "PNPActionPagingViewController.h"
#include "PNPActionTableViewCell.h"
#include "PNPStoreReference.h"
#include "PNPTextEditState.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPCardActivityRowsModel.h")
Q_MOC_INCLUDE("PNPMemberAutocompleteView.h")

class PNPBoard;
class PNPCard;
class PNPCardActivityRowsModel;
class PNPLocalComment;
class PNPMember;
class PNPMemberAutocompleteView;
struct PNPObjectChange;

// A card's activity as a tab of the tablet card screen: a comment composer (for members who may comment),
// the comments written here that wait for delivery, newest first, and the card's actions, a page at a time.
// Comments are stored as local comments for the offline queue to deliver; a delivered one's row turns into
// its action's row, just above the previous newest action.
class PNPCardActivityViewController : public PNPActionPagingViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPCardActivityRowsModel *activityRows READ activityRows CONSTANT)
    Q_PROPERTY(PNPMemberAutocompleteView *memberAutocompleteView READ memberAutocompleteView CONSTANT)
    Q_PROPERTY(int commentSection READ commentSection NOTIFY composerChanged)
    Q_PROPERTY(int contentSection READ contentSection NOTIFY composerChanged)
    Q_PROPERTY(bool canComment READ canComment NOTIFY composerChanged)
    Q_PROPERTY(bool addingComment READ isAddingComment NOTIFY composerChanged)
    Q_PROPERTY(bool commentPlaceholderShown READ isCommentPlaceholderShown NOTIFY composerChanged)
    Q_PROPERTY(bool commentButtonsEnabled READ isAddingComment NOTIFY composerChanged)
    Q_PROPERTY(qreal composerHeight READ composerHeight NOTIFY composerChanged)
    Q_PROPERTY(qreal commentBoxHeight READ commentBoxHeight NOTIFY composerChanged)
    Q_PROPERTY(QString commentPlaceholder READ commentPlaceholder CONSTANT)
    Q_PROPERTY(QString addButtonTitle READ addButtonTitle CONSTANT)
    Q_PROPERTY(QString cancelButtonTitle READ cancelButtonTitle CONSTANT)
    Q_PROPERTY(bool bottomLoaderShown READ isBottomLoaderShown NOTIFY pagingStateChanged)
public:
    static constexpr qreal restingComposerHeight = 77;
    static constexpr qreal editingComposerHeight = 165;
    static constexpr qreal restingCommentBoxHeight = 44;
    static constexpr qreal editingCommentBoxHeight = 88;

    // The tablet tab's rows cannot be chosen; the phone's card screen shows its rows with those carrying a
    // displayable attachment selectable.
    PNPCardActivityViewController(PNPCard *card, PNPMember *member,
        PNPActionTableViewCell::SelectionPolicy policy = PNPActionTableViewCell::SelectionPolicy::Never,
        QObject *parent = nullptr);
    ~PNPCardActivityViewController() override;

    PNPCard *card() const { return m_card; }
    PNPMember *member() const { return m_member; }
    PNPManagedObject *model() const override;
    QString submodelsUrlForCount(int count, bool more) const override;

    PNPCardActivityRowsModel *activityRows() const { return m_activityRows; }
    PNPMemberAutocompleteView *memberAutocompleteView() const { return m_memberAutocompleteView; }
    int commentSection() const { return m_canComment ? 0 : -1; }
    int contentSection() const { return m_canComment ? 1 : 0; }
    bool canComment() const { return m_canComment; }
    bool isAddingComment() const { return m_addingComment; }
    bool isCommentPlaceholderShown() const { return !m_addingComment && m_commentText.text.isEmpty(); }
    qreal composerHeight() const { return m_addingComment ? editingComposerHeight : restingComposerHeight; }
    qreal commentBoxHeight() const
    {
        return m_addingComment ? editingCommentBoxHeight : restingCommentBoxHeight;
    }
    QString commentPlaceholder() const;
    QString addButtonTitle() const;
    QString cancelButtonTitle() const;
    bool isBottomLoaderShown() const { return mightBeMoreSubmodels(); }
    // The waiting comments shown, newest first.
    const QList<PNPLocalComment *> &cachedSortedLocalComments();

    // An action that arrived while the screen shows (over the board socket): one of this card goes on top.
    void didCreateAction(PNPAction *action);
    void didChangeAction(PNPAction *action);

    // ---- What the member does ----
    Q_INVOKABLE void setRowWidth(qreal width);
    // The comment text gained or lost the focus.
    Q_INVOKABLE void setAddingComment(bool adding);
    // The comment text or its caret changed.
    void commentTextChanged(const PNPTextEditState &state);
    // The same, as the view reports it.
    Q_INVOKABLE void commentEdited(const QString &text, int selectionStart, int selectionEnd);
    // The comment text becomes `state` (the view shows it).
    Q_INVOKABLE void editComment(const PNPTextEditState &state);
    Q_INVOKABLE void addComment();
    Q_INVOKABLE void cancelComment();
    Q_INVOKABLE void chooseMentionedMember(int index);
    Q_INVOKABLE void beginMention();
    Q_INVOKABLE void didScrollToEnd();
    // Taps reported by the card screen: outside the tab (true when that ended comment editing), and
    // inside it (ends editing unless it hit Add or Cancel).
    Q_INVOKABLE bool didTapOutside();
    Q_INVOKABLE void didTapInside(bool onCommentButton);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

signals:
    void composerChanged();
    // The view puts this text and selection into the comment editor.
    void commentEditRequested(const PNPTextEditState &state);
    // The view takes the focus away from the comment editor.
    void endCommentEditingRequested();
    // The view scrolls the row of the activity rows into view.
    void scrollToRowRequested(int row);

protected:
    void didFinishLoadingFirstPageOfSubmodelsAnimated(bool animated) override;
    void didFinishLoadingNextPageOfSubmodelsAnimated(bool animated) override;

private:
    void refreshRows();
    void observeLocalComments();
    void localCommentDelivered(PNPLocalComment *comment, PNPAction *action);
    void observeBoard();
    void updateCanComment();

    PNPStoreReference<PNPCard> m_card;
    PNPStoreReference<PNPMember> m_member;
    PNPCardActivityRowsModel *m_activityRows;
    PNPMemberAutocompleteView *m_memberAutocompleteView;
    QList<PNPLocalComment *> m_cachedSortedLocalComments;
    bool m_localCommentsBuilt = false;
    QHash<PNPAction *, PNPLocalComment *> m_deliveredFrom;
    QHash<PNPLocalComment *, int> m_localCommentObservations;
    QList<int> m_cardObservations;
    QList<int> m_boardObservations;
    PNPBoard *m_observedBoard = nullptr;
    bool m_canComment = false;
    bool m_addingComment = false;
    PNPTextEditState m_commentText;
};
