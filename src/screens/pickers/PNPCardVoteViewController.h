#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

class PNPCard;

// The tablet's vote popover: how many have voted (and whether the viewer is one of them), and a button
// that votes or takes the vote back at once.
class PNPCardVoteViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString voteCountText READ voteCountText NOTIFY voteChanged)
    Q_PROPERTY(QString voteButtonTitle READ voteButtonTitle NOTIFY voteChanged)
    Q_PROPERTY(ButtonStyle voteButtonStyle READ voteButtonStyle NOTIFY voteChanged)
public:
    enum class ButtonStyle { Green, White };
    Q_ENUM(ButtonStyle)

    explicit PNPCardVoteViewController(PNPCard *card, QObject *parent = nullptr);

    // The text for `count` votes, `voted` when the viewer's is among them.
    static QString voteCountTextFor(qint64 count, bool voted);
    QString voteCountText() const { return m_countText; }
    // "Remove Vote" (white) once voted, else "Vote" (green).
    QString voteButtonTitle() const
    {
        return m_voted ? QStringLiteral("Remove Vote") : QStringLiteral("Vote");
    }
    ButtonStyle voteButtonStyle() const { return m_voted ? ButtonStyle::White : ButtonStyle::Green; }

    Q_INVOKABLE void didTapVoteButton();

    QSizeF preferredContentSize() const override { return { 320, 120 }; }
    void viewWillAppear(bool animated) override;

signals:
    void voteChanged();

private:
    void update();

    PNPStoreReference<PNPCard> m_card;
    QString m_countText;
    bool m_voted = false;
};
