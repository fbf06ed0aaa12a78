#pragma once

#include "PNPTextEditState.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

Q_MOC_INCLUDE("PNPMemberChipsModel.h")

class PNPMember;
class PNPMemberChipsModel;

// The mention bar above the comment editor: while an "@"-word is typed before the caret it offers the
// members it may name, a tap on one completes the username, and its "Mention" button starts a mention.
// Views apply the edits it returns and animate the chips as `chipsTransition` says.
class PNPMemberAutocompleteView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPMemberChipsModel *memberChips READ memberChips CONSTANT)
    Q_PROPERTY(bool offeringMembers READ isOfferingMembers NOTIFY barChanged)
    Q_PROPERTY(bool mentionButtonShown READ isMentionButtonShown NOTIFY barChanged)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY barChanged)
    Q_PROPERTY(ChipsTransition chipsTransition READ chipsTransition NOTIFY chipsTransitionChanged)
    Q_PROPERTY(QString mentionButtonTitle READ mentionButtonTitle CONSTANT)
    Q_PROPERTY(qreal barHeight READ barHeight CONSTANT)
    Q_PROPERTY(qreal mentionButtonWidth READ mentionButtonWidth CONSTANT)
    Q_PROPERTY(qreal mentionButtonInset READ mentionButtonInset CONSTANT)
    Q_PROPERTY(qreal chipPictureSize READ chipPictureSize CONSTANT)
public:
    // How the chips went from the last offer to this one: the members no longer offered fade out and the
    // rest close up, or every chip is replaced by new ones sliding in from the right.
    enum class ChipsTransition { CloseUp, Replace };
    Q_ENUM(ChipsTransition)

    static constexpr qreal defaultBarHeight = 44;

    explicit PNPMemberAutocompleteView(QObject *parent = nullptr);

    // The members a mention may name (the screen's data source).
    void setPossibleMembers(std::function<QList<PNPMember *>()> possibleMembers);

    PNPMemberChipsModel *memberChips() const { return m_chips; }
    // The members offered, in display order; none when the bar rests or shows its helper text.
    std::optional<QList<PNPMember *>> autocompleteMembers() const { return m_autocompleteMembers; }
    bool isOfferingMembers() const { return m_autocompleteMembers.has_value(); }
    bool isMentionButtonShown() const { return !isOfferingMembers(); }
    QString feedbackText() const { return m_feedbackText; }
    ChipsTransition chipsTransition() const { return m_chipsTransition; }
    QString mentionButtonTitle() const;
    qreal barHeight() const { return defaultBarHeight; }
    qreal mentionButtonWidth() const;
    qreal mentionButtonInset() const;
    qreal chipPictureSize() const;

    // The comment text changed (on the tablet also: the caret moved).
    Q_INVOKABLE void updateForText(const PNPTextEditState &state);
    // The chip at `index` was tapped: the edit that completes its member's username.
    Q_INVOKABLE PNPTextEditState completeMemberAt(int index, const PNPTextEditState &state);
    Q_INVOKABLE PNPTextEditState completeUsername(const QString &username, const PNPTextEditState &state);
    // The "Mention" button: the edit that starts a mention.
    Q_INVOKABLE PNPTextEditState beginMention(const PNPTextEditState &state);

signals:
    void barChanged();
    // Told before the chips change, so that the view animates them as this says.
    void chipsTransitionChanged();

private:
    void setAutocompleteMembers(const std::optional<QList<PNPMember *>> &members, const QString &feedback);
    void setChipsTransition(ChipsTransition transition);

    std::function<QList<PNPMember *>()> m_possibleMembers;
    PNPMemberChipsModel *m_chips;
    std::optional<QList<PNPMember *>> m_autocompleteMembers;
    QString m_feedbackText;
    ChipsTransition m_chipsTransition = ChipsTransition::Replace;
};
