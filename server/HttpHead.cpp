/*
 * Parses and queries the head of an HTTP/1.x request. parse splits the text into CRLF-terminated
 * lines and checks the request line and each header field with the token and value helpers. Only
 * then does it judge the whole head: it refuses Transfer-Encoding and requires a consistent
 * Content-Length. The other methods read the parsed fields through header, which returns the first
 * field whose name matches case-insensitively, and through containsToken, which looks for a word
 * in a comma-separated value.
 */
#include "HttpHead.h"

namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Besides letters and digits, a method or header name may use only these punctuation
    // characters, so a space or a colon ends the token.
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Visible ASCII only: no spaces, control characters or bytes above 0x7e.
bool isVisible(QByteArrayView text)
{
    for (char c : text) {
        // A byte above 0x7f is negative where char is signed and too large where it is not, so it
        // is rejected either way.
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

bool isFieldValue(QByteArrayView text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Unlike isVisible, this lets spaces, tabs and bytes from 0x80 up through; other control
        // bytes and DEL are refused.
        if ((byte < 0x20 && c != '\t') || byte == 0x7f)
            return false;
    }
    return true;
}

bool containsToken(const QByteArray &list, QByteArrayView token)
{
    // Each comma-separated item is trimmed, so "Upgrade, websocket" contains "websocket"; an empty
    // value yields one empty item, which matches no token.
    for (const QByteArray &item : list.split(',')) {
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<HttpHead> HttpHead::parse(QByteArrayView text, int *errorStatus)
{
    *errorStatus = 400;
    const QList<QByteArray> lines = QByteArray(text.data(), text.size()).split('\n');
    HttpHead head;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QByteArray line = lines.at(index);
        // Every line but the last must end in CR before its LF. The text must also stop without a
        // final CRLF, because "Host: x" followed by CRLF leaves an empty last line, which has no
        // colon and is refused.
        if (!line.endsWith('\r') && index + 1 < lines.size())
            return std::nullopt; // a bare line feed
        if (line.endsWith('\r'))
            line.chop(1);
        if (index == 0) {
            // Splitting at single spaces means a doubled space yields an empty part and a fourth
            // part, which is refused.
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3 || !isToken(parts.at(0)) || !parts.at(1).startsWith('/')
                || !isVisible(parts.at(1)))
                return std::nullopt;
            if (parts.at(2) != "HTTP/1.1" && parts.at(2) != "HTTP/1.0") {
                *errorStatus = parts.at(2).startsWith("HTTP/") ? 505 : 400;
                return std::nullopt;
            }
            head.method = parts.at(0);
            head.target = parts.at(1);
            head.http10 = parts.at(2) == "HTTP/1.0";
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // colon is -1 when the line has no colon and 0 when the name is empty; both are refused.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return std::nullopt; // also refuses folded continuation lines
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (!isFieldValue(value))
            return std::nullopt;
        // This is checked before the append, so at most maxHeaderFields fields are kept and the
        // next one turns the whole head into 431.
        if (head.headers.size() == maxHeaderFields) {
            *errorStatus = 431;
            return std::nullopt;
        }
        head.headers.append({ line.left(colon), value });
    }
    if (head.method.isEmpty())
        return std::nullopt;
    if (!head.header("Transfer-Encoding").isEmpty()) {
        // Bodies are taken by their length only, so a request can never be read two ways.
        *errorStatus = 501;
        return std::nullopt;
    }
    // A malformed or contradictory Content-Length is a plain 400.
    if (head.contentLength() < 0)
        return std::nullopt;
    return head;
}

QByteArray HttpHead::header(QByteArrayView name) const
{
    // This is a linear scan, so an absent field and a field with an empty value both give an empty
    // result.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

qint64 HttpHead::contentLength() const
{
    qint64 length = 0;
    bool seen = false;
    for (const auto &[key, value] : headers) {
        if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        // At most 18 digits are allowed, so any accepted value stays below 10^18 and fits in
        // qint64 without overflow.
        if (value.isEmpty() || value.size() > 18)
            return -1;
        for (char c : value) {
            if (c < '0' || c > '9')
                return -1;
        }
        const qint64 parsed = value.toLongLong();
        // Repeated fields must agree by value: "05" and "5" both parse to 5 and pass, while "5"
        // and "6" give -1.
        if (seen && parsed != length)
            return -1;
        length = parsed;
        seen = true;
    }
    return length;
}

bool HttpHead::wantsUpgrade() const
{
    return containsToken(header("Upgrade"), "websocket");
}

bool HttpHead::expectsContinue() const
{
    // The whole value must be 100-continue, ignoring case; a list that merely contains it does not
    // count.
    return header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0;
}

bool HttpHead::keepsAlive() const
{
    const QByteArray connection = header("Connection");
    // close wins over keep-alive, so "keep-alive, close" gives false. Otherwise HTTP/1.1 stays
    // open by default, and HTTP/1.0 only when it asks for keep-alive.
    if (containsToken(connection, "close"))
        return false;
    return !http10 || containsToken(connection, "keep-alive");
}
