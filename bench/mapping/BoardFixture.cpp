#include "BoardFixture.h"

namespace {
// Identifiers shaped like the service's: 24 hexadecimal digits, the first telling the kind.
QByteArray identifier(char kind, int number)
{
    return kind + QByteArray::number(number, 16).rightJustified(23, '0');
}

QByteArray date(int minute)
{
    const int day = 1 + (minute / 1440) % 28, hour = (minute / 60) % 24, min = minute % 60;
    QByteArray text = "2013-03-00T00:00:00.000Z";
    const auto put = [&text](int at, int value) {
        text[at] = char('0' + value / 10);
        text[at + 1] = char('0' + value % 10);
    };
    put(8, day);
    put(11, hour);
    put(14, min);
    put(17, minute % 60);
    return text;
}

QByteArray quoted(const QByteArray &text)
{
    return '"' + text + '"';
}

const char *const colors[] = { "green", "yellow", "orange", "red", "purple", "blue" };

QByteArray member(int m, int revision)
{
    return R"({"id":")" + identifier('1', m) + R"(","username":"member)" + QByteArray::number(m)
        + R"(","fullName":"Member Number )" + QByteArray::number(m) + (revision ? " Renamed" : "")
        + R"(","initials":"MN","avatarHash":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","memberType":"normal"})";
}

QByteArray attachment(int a, int revision)
{
    QByteArray json = R"({"id":")" + identifier('5', a) + R"(","bytes":)" + QByteArray::number(10000 + a * 7 + revision)
        + R"(,"date":)" + quoted(date(a)) + R"(,"isUpload":true,"mimeType":"image/png","name":"screenshot-)"
        + QByteArray::number(a) + R"(.png","url":"https://pinora-uploads.example/attachments/)" + identifier('5', a)
        + R"(/screenshot.png","previews":[)";
    for (int p = 0; p < 3; ++p) {
        const int size = 50 << p;
        json += (p ? "," : "") + QByteArray(R"({"_id":")") + identifier('6', a * 3 + p)
            + R"(","url":"https://pinora-uploads.example/previews/)" + identifier('6', a * 3 + p) + R"(.png","width":)"
            + QByteArray::number(size) + R"(,"height":)" + QByteArray::number(size + revision) + "}";
    }
    return json + "]}";
}

QByteArray card(int c, int list, int revision, int &attachments)
{
    const QByteArray id = identifier('4', c);
    const int firstAttachment = attachments;
    attachments += 1 + c % 2;
    QByteArray json = R"({"id":")" + id + R"(","name":"Card )" + QByteArray::number(c) + " of list "
        + QByteArray::number(list) + (revision ? " (edited)" : "") + R"(","desc":"A description long enough to be )"
        + R"(ordinary: what to do, why it matters, and who to ask when in doubt.","closed":false,"due":)"
        + (c % 3 ? QByteArray("null") : quoted(date(c))) + R"(,"pos":)" + QByteArray::number(16384.0 * (c % 100 + 1) + revision * 0.5)
        + R"(,"idBoard":")" + identifier('2', 1) + R"(","idList":")" + identifier('3', list) + R"(","idShort":)"
        + QByteArray::number(c + 1) + R"(,"idAttachmentCover":")" + identifier('5', firstAttachment)
        + R"(","idMembers":[")" + identifier('1', c % BoardFixture::memberCount) + R"(",")"
        + identifier('1', (c + 7) % BoardFixture::memberCount) + R"("],"labels":[{"color":")" + colors[c % 6]
        + R"(","name":"Label"},{"color":")" + colors[(c + revision + 1) % 6] + R"(","name":""}],"url":"https://pinora.example/c/)"
        + id + R"(","badges":{"votes":)" + QByteArray::number((c + revision) % 4) + R"(,"viewingMemberVoted":false,)"
        + R"("subscribed":)" + (c % 2 ? "true" : "false") + R"(,"comments":)" + QByteArray::number(c % 5 + revision)
        + R"(,"attachments":)" + QByteArray::number(attachments - firstAttachment) + R"(,"checkItems":4,"checkItemsChecked":)"
        + QByteArray::number((c + revision) % 5) + R"(,"description":true,"due":)" + (c % 3 ? QByteArray("null") : quoted(date(c)))
        + R"(,"caselog":""},"attachments":[)";
    for (int a = firstAttachment; a < attachments; ++a)
        json += (a > firstAttachment ? "," : "") + attachment(a, revision);
    return json + "]}";
}

QByteArray action(int a, int revision)
{
    const int c = (a * 7) % (BoardFixture::listCount * BoardFixture::cardsPerList);
    const int list = c / BoardFixture::cardsPerList;
    const int creator = a % BoardFixture::memberCount;
    const bool comment = a % 3 != 0;
    QByteArray data = R"({"board":{"id":")" + identifier('2', 1) + R"(","name":"Release planning"},"card":{"id":")"
        + identifier('4', c) + R"(","name":"Card )" + QByteArray::number(c) + R"(","idShort":)" + QByteArray::number(c + 1)
        + R"(},"list":{"id":")" + identifier('3', list) + R"(","name":"List )" + QByteArray::number(list) + R"("})";
    data += comment ? R"(,"text":"A comment that says something useful about the card, revision )" + QByteArray::number(revision) + R"(."})"
                    : R"(,"listBefore":{"id":")" + identifier('3', (list + 1) % BoardFixture::listCount)
            + R"(","name":"Before"},"listAfter":{"id":")" + identifier('3', list) + R"(","name":"After"}})";
    return R"({"id":")" + identifier('7', a) + R"(","idMemberCreator":")" + identifier('1', creator) + R"(","type":")"
        + (comment ? "commentCard" : "updateCard") + R"(","date":)" + quoted(date(100000 - a)) + R"(,"data":)" + data
        + R"(,"memberCreator":)" + member(creator, revision) + "}";
}
} // namespace

BoardFixture::BoardFixture(int revision)
{
    board = R"({"id":")" + identifier('2', 1) + R"(","name":"Release planning)" + (revision ? " 2" : "")
        + R"(","desc":"Everything for the next release","closed":false,"pinned":false,"idOrganization":")" + identifier('8', 1)
        + R"(","url":"https://pinora.example/b/release","prefs":{"permissionLevel":"org","voting":"members",)"
        + R"("comments":"members","invitations":"admins","selfJoin":true},"labelNames":{"green":"Easy","yellow":"",)"
        + R"("orange":"","red":"Urgent","purple":"","blue":"Later"},"organization":{"id":")" + identifier('8', 1)
        + R"(","name":"acme","displayName":"Acme","premiumFeatures":["observers"],"prefs":{"permissionLevel":"private",)"
        + R"("boardVisibilityRestrict":{"public":"admin","org":"org","private":"org"},"externalMembersDisabled":false}},"members":[)";
    for (int m = 0; m < memberCount; ++m)
        board += (m ? "," : "") + member(m, revision);
    board += R"(],"memberships":[)";
    for (int m = 0; m < memberCount; ++m)
        board += (m ? "," : "") + QByteArray(R"({"id":")") + identifier('9', m) + R"(","idMember":")" + identifier('1', m)
            + R"(","memberType":")" + (m == 0 ? "admin" : "normal") + R"(","deactivated":false})";
    board += R"(],"lists":[)";
    for (int l = 0; l < listCount; ++l)
        board += (l ? "," : "") + QByteArray(R"({"id":")") + identifier('3', l) + R"(","name":"List )" + QByteArray::number(l)
            + R"(","closed":false,"pos":)" + QByteArray::number(16384 * (l + 1) + revision) + R"(,"idBoard":")" + identifier('2', 1) + R"("})";
    board += R"(],"cards":[)";
    int attachments = 0;
    for (int c = 0; c < listCount * cardsPerList; ++c)
        board += (c ? "," : "") + card(c, c / cardsPerList, revision, attachments);
    board += "]}";

    actions = "[";
    for (int a = 0; a < actionCount; ++a)
        actions += (a ? "," : "") + action(a, revision);
    actions += "]";
}
