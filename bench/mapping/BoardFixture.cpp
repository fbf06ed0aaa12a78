/*
 * Builds the service-shaped JSON text for one board and one page of its activity by plain string
 * concatenation. Every value is derived from loop indices and the revision, so two fixtures of the
 * same revision are byte-identical. The constructor writes the board's members, memberships, lists
 * and cards in order, threading one attachment counter through the cards. card and action reuse
 * member, attachment, identifier and date, so the same objects carry the same identifiers
 * everywhere. A nonzero revision alters names, positions, counts and some label colours without
 * changing any identifier.
 */
#include "BoardFixture.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {
using Text = std::string;

Text number(int value)
{
    return std::to_string(value);
}

Text number(double value)
{
    // std::to_chars without a format writes the shortest text that reads back as the same double,
    // so 16384.0 becomes 16384 and 835584.5 stays as it is; 32 bytes hold any such text.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return Text(buffer, end);
}

// Identifiers shaped like the service's: 24 hexadecimal digits, the first telling the kind.
Text identifier(char kind, int value)
{
    char buffer[32];
    // The kind character is followed by the value in lowercase hexadecimal, zero-padded to 23
    // digits, so identifier('4', 26) gives 4, then 21 zeros, then 1a; an unsigned value needs at
    // most 8 hex digits, so the result is always 24 characters.
    std::snprintf(buffer, sizeof buffer, "%c%023x", kind, unsigned(value));
    return buffer;
}

Text date(int minute)
{
    // The minute counter is split into day, hour and minute; the day starts at 1 and wraps every
    // 28 days, so minute 1500 gives day 02, hour 01, minute 00.
    const int day = 1 + (minute / 1440) % 28, hour = (minute / 60) % 24, min = minute % 60;
    // The template's day field holds zeros and is always overwritten; only the two digits at
    // positions 8, 11, 14 and 17 change.
    Text text = "2013-03-00T00:00:00.000Z";
    const auto put = [&text](int at, int value) {
        text[at] = char('0' + value / 10);
        text[at + 1] = char('0' + value % 10);
    };
    put(8, day);
    put(11, hour);
    put(14, min);
    // The seconds field repeats the minute value, so minute 61 gives 01:01:01 on day 01.
    put(17, minute % 60);
    return text;
}

Text quoted(const Text &text)
{
    // No escaping is done, so the text must hold no quote or backslash; the callers pass only
    // identifiers and generated dates.
    return '"' + text + '"';
}

const char *const colors[] = { "green", "yellow", "orange", "red", "purple", "blue" };

Text member(int m, int revision)
{
    // A nonzero revision only appends Renamed to the full name; the identifier uses kind 1 and the
    // member's number.
    return R"({"id":")" + identifier('1', m) + R"(","username":"member)" + number(m)
        + R"(","fullName":"Member Number )" + number(m) + Text(revision ? " Renamed" : "")
        + R"(","initials":"MN","avatarHash":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","memberType":"normal"})";
}

Text attachment(int a, int revision)
{
    Text json = R"({"id":")" + identifier('5', a) + R"(","bytes":)" + number(10000 + a * 7 + revision)
        + R"(,"date":)" + quoted(date(a)) + R"(,"isUpload":true,"mimeType":"image/png","name":"screenshot-)"
        + number(a) + R"(.png","url":"https://pinora-uploads.example/attachments/)" + identifier('5', a)
        + R"(/screenshot.png","previews":[)";
    for (int p = 0; p < 3; ++p) {
        // Previews are 50, 100 and 200 wide, and their height adds the revision; the number a*3+p
        // gives each attachment's three previews identifiers no other attachment uses.
        const int size = 50 << p;
        json += Text(p ? "," : "") + Text(R"({"_id":")") + identifier('6', a * 3 + p)
            + R"(","url":"https://pinora-uploads.example/previews/)" + identifier('6', a * 3 + p)
            + R"(.png","width":)" + number(size) + R"(,"height":)" + number(size + revision) + "}";
    }
    return json + "]}";
}

Text card(int c, int list, int revision, int &attachments)
{
    const Text id = identifier('4', c);
    // attachments is the running count over all cards, so it is also the index of the next
    // attachment: card 0 takes attachment 0, card 1 none, card 2 attachment 1, and card 2k
    // attachment k.
    const int firstAttachment = attachments;
    attachments += c % 2 == 0 ? 1 : 0; // every other card has an attachment
    // The cover names the card's own attachment only when one was just added; due is set only when
    // c is a multiple of three, and pos is 16384 times the card's place in its list plus half the
    // revision, so card 150 at revision 1 sits at 835584.5.
    Text json = R"({"id":")" + id + R"(","name":"Card )" + number(c) + " of list " + number(list)
        + Text(revision ? " (edited)" : "") + R"(","desc":"A description long enough to be )"
        + R"(ordinary: what to do, why it matters, and who to ask when in doubt.","closed":false,"due":)"
        + (c % 3 ? Text("null") : quoted(date(c))) + R"(,"pos":)"
        + number(16384.0 * (c % 100 + 1) + revision * 0.5) + R"(,"idBoard":")" + identifier('2', 1)
        + R"(","idList":")" + identifier('3', list) + R"(","idShort":)" + number(c + 1)
        + R"(,"idAttachmentCover":)"
        + (attachments > firstAttachment ? quoted(identifier('5', firstAttachment)) : Text("null"))
        + R"(,"idMembers":[")" + identifier('1', c % BoardFixture::memberCount) + R"(",")"
        + identifier('1', (c + 7) % BoardFixture::memberCount) + R"("],"labels":[{"color":")"
        + Text(colors[c % 6]) + R"(","name":"Label"},{"color":")" + Text(colors[(c + revision + 1) % 6])
        + R"(","name":""}],"url":"https://pinora.example/c/)" + id + R"(","badges":{"votes":)"
        + number((c + revision) % 4) + R"(,"viewingMemberVoted":false,)" + R"("subscribed":)"
        + Text(c % 2 ? "true" : "false") + R"(,"comments":)" + number(c % 5 + revision) + R"(,"attachments":)"
        + number(attachments - firstAttachment) + R"(,"checkItems":4,"checkItemsChecked":)"
        + number((c + revision) % 5) + R"(,"description":true,"due":)"
        + (c % 3 ? Text("null") : quoted(date(c))) + R"(,"caselog":""},"attachments":[)";
    for (int a = firstAttachment; a < attachments; ++a)
        json += Text(a > firstAttachment ? "," : "") + attachment(a, revision);
    return json + "]}";
}

Text action(int a, int revision)
{
    // Actions step through the 5,000 cards seven at a time, so action 800 refers to card 600 in
    // list 6; two of every three actions are comments, and the rest are moves whose listBefore is
    // the next list, wrapping from 49 to 0.
    const int c = (a * 7) % (BoardFixture::listCount * BoardFixture::cardsPerList);
    const int list = c / BoardFixture::cardsPerList;
    const int creator = a % BoardFixture::memberCount;
    const bool comment = a % 3 != 0;
    Text data = R"({"board":{"id":")" + identifier('2', 1) + R"(","name":"Release planning"},"card":{"id":")"
        + identifier('4', c) + R"(","name":"Card )" + number(c) + R"(","idShort":)" + number(c + 1)
        + R"(},"list":{"id":")" + identifier('3', list) + R"(","name":"List )" + number(list) + R"("})";
    data += comment ? R"(,"text":"A comment that says something useful about the card, revision )"
            + number(revision) + R"(."})"
                    : R"(,"listBefore":{"id":")" + identifier('3', (list + 1) % BoardFixture::listCount)
            + R"(","name":"Before"},"listAfter":{"id":")" + identifier('3', list) + R"(","name":"After"}})";
    // The date counts down from minute 100000 as a grows, and the creator is embedded as a full
    // member object.
    return R"({"id":")" + identifier('7', a) + R"(","idMemberCreator":")" + identifier('1', creator)
        + R"(","type":")" + Text(comment ? "commentCard" : "updateCard") + R"(","date":)"
        + quoted(date(100000 - a)) + R"(,"data":)" + data + R"(,"memberCreator":)" + member(creator, revision)
        + "}";
}
} // namespace

BoardFixture::BoardFixture(int revision)
{
    Text board = R"({"id":")" + identifier('2', 1) + R"(","name":"Release planning)"
        + Text(revision ? " 2" : "")
        + R"(","desc":"Everything for the next release","closed":false,"pinned":false,"idOrganization":")"
        + identifier('8', 1)
        + R"(","url":"https://pinora.example/b/release","prefs":{"permissionLevel":"org","voting":"members",)"
        + R"("comments":"members","invitations":"admins","selfJoin":true},"labelNames":{"green":"Easy","yellow":"",)"
        + R"("orange":"","red":"Urgent","purple":"","blue":"Later"},"organization":{"id":")"
        + identifier('8', 1)
        + R"(","name":"acme","displayName":"Acme","premiumFeatures":["observers"],"prefs":{"permissionLevel":"private",)"
        + R"("boardVisibilityRestrict":{"public":"admin","org":"org","private":"org"},"externalMembersDisabled":false}},"members":[)";
    for (int m = 0; m < memberCount; ++m)
        board += Text(m ? "," : "") + member(m, revision);
    board += R"(],"memberships":[)";
    // Membership identifiers use the members' numbers with kind 9; only member 0 is an admin.
    for (int m = 0; m < memberCount; ++m)
        board += Text(m ? "," : "") + Text(R"({"id":")") + identifier('9', m) + R"(","idMember":")"
            + identifier('1', m) + R"(","memberType":")" + Text(m == 0 ? "admin" : "normal")
            + R"(","deactivated":false})";
    board += R"(],"lists":[)";
    for (int l = 0; l < listCount; ++l)
        board += Text(l ? "," : "") + Text(R"({"id":")") + identifier('3', l) + R"(","name":"List )"
            + number(l) + R"(","closed":false,"pos":)" + number(16384 * (l + 1) + revision)
            + R"(,"idBoard":")" + identifier('2', 1) + R"("})";
    board += R"(],"cards":[)";
    // The counter starts at zero and runs through the cards in order, so the 5,000 cards end up
    // with 2,500 attachments, numbered 0 to 2499.
    int attachments = 0;
    for (int c = 0; c < listCount * cardsPerList; ++c)
        board += Text(c ? "," : "") + card(c, c / cardsPerList, revision, attachments);
    board += "]}";

    Text actions = "[";
    for (int a = 0; a < actionCount; ++a)
        actions += Text(a ? "," : "") + action(a, revision);
    actions += "]";
    // Both texts are copied into QByteArray with an explicit size, so the length comes from the
    // string and not from a terminating zero.
    this->board = QByteArray(board.data(), qsizetype(board.size()));
    this->actions = QByteArray(actions.data(), qsizetype(actions.size()));
}
