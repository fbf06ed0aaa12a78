/*
 * Appends a short word to `calls` for each card-screen delegate callback it receives, so a test
 * can compare the order in which a card screen asked to dismiss, archive, unarchive or delete.
 */
#pragma once

#include "PNPCardViewControllerDelegate.h"

#include <QObject>
#include <QStringList>

// A card screen's delegate that writes down what the screen told it, in order.
class RecordingCardDelegate : public QObject, public PNPCardViewControllerDelegate {
public:
    // One entry per callback, in the order received; nothing here clears it.
    QStringList calls;
    void shouldDismissCardViewController(PNPCardViewController *) override
    {
        calls.append(QStringLiteral("dismiss"));
    }
    void cardViewControllerDidArchiveCard(PNPCardViewController *) override
    {
        calls.append(QStringLiteral("archive"));
    }
    void cardViewControllerDidUnarchiveCard(PNPCardViewController *) override
    {
        calls.append(QStringLiteral("unarchive"));
    }
    void cardViewControllerWillDeleteCard(PNPCardViewController *) override
    {
        calls.append(QStringLiteral("delete"));
    }
};
