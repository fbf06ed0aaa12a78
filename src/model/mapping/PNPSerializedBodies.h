#pragma once

#include <QByteArray>
#include <QString>

class PNPAction;
class PNPChecklist;
class PNPChecklistItem;
class PNPLocalComment;
class PNPMember;

// The "application/json" bodies of the requests that send an object without explicit fields.
class PNPSerializedBodies {
public:
    static QByteArray contentType() { return QByteArrayLiteral("application/json"); }

    // Adding a member to a card, or a member's vote: {"value": identifier}.
    static QByteArray memberValue(const PNPMember *member);
    // Adding a label to a card: {"value": the label's colour string}.
    static QByteArray labelValue(const QString &colorString);
    // Posting a comment made on the device: {"text": text}.
    static QByteArray localComment(const PNPLocalComment *comment);
    // Creating a checklist: {"name": name}.
    static QByteArray newChecklist(const PNPChecklist *checklist);
    // Creating a check item: {"name": name, "pos": pos as a number}.
    static QByteArray newChecklistItem(const PNPChecklistItem *item);
    // Marking a notification read or unread: {"unread": "true" or "false"} (a string).
    static QByteArray notificationUnread(const PNPAction *notification);
};
