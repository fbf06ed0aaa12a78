#include "PNPJSONParser.h"

#include <QJsonDocument>

#include <simdjson.h>

#include <vector>

// The parsed text (simdjson's document holds the unescaped strings the nodes point into) and the nodes.
struct PNPJSONDocument::Storage {
    simdjson::dom::document document;
    std::vector<PNPJSONValue::Node> nodes;
    std::size_t textSize = 0;
};

PNPJSONValue PNPJSONDocument::root() const
{
    return m_storage && !m_storage->nodes.empty() ? PNPJSONValue(m_storage->nodes.data()) : PNPJSONValue();
}

namespace {
using Node = PNPJSONValue::Node;
using Type = PNPJSONValue::Type;

// Up to this size the thread keeps its parser's buffers (several times the text) for the next document;
// above it a parse gets a parser of its own, so that one huge answer does not hold memory forever.
constexpr qsizetype kKeptParserCapacity = 8 * 1024 * 1024;

// The storage of the last document the thread let go of (of a text up to the kept size), whose buffers the
// next parse fills again: fresh buffers of megabytes are mapped and paged in anew for every document.
// A document outliving the thread's spare (destroyed at thread exit) is simply freed.
thread_local bool spareGone = false; // trivially destructible: still readable while the thread ends
struct SpareStorage {
    std::unique_ptr<PNPJSONDocument::Storage> storage;
    ~SpareStorage() { spareGone = true; }
};
thread_local SpareStorage spare;

std::shared_ptr<PNPJSONDocument::Storage> newStorage()
{
    std::unique_ptr<PNPJSONDocument::Storage> storage;
    if (!spareGone)
        storage = std::move(spare.storage);
    if (!storage)
        storage = std::make_unique<PNPJSONDocument::Storage>();
    storage->nodes.clear();
    return std::shared_ptr<PNPJSONDocument::Storage>(storage.release(), [](PNPJSONDocument::Storage *done) {
        if (!spareGone && !spare.storage && done->textSize <= std::size_t(kKeptParserCapacity))
            spare.storage.reset(done);
        else
            delete done;
    });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape starting at `at`, or -1.
int escapedUnit(QByteArrayView text, qsizetype at)
{
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return -1;
    int unit = 0;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Rewrites escapes of unpaired UTF-16 surrogates as "\ufffd"; every other byte stays as it is.
QByteArray withUnpairedSurrogatesReplaced(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out.append(text[i++]);
            continue;
        }
        const int unit = escapedUnit(text, i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = escapedUnit(text, i + 6);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.append(text.sliced(i, 12));
                i += 12;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            out.append("\\ufffd");
            i += 6;
            continue;
        }
        out.append(text.sliced(i, 2)); // any other escape, including an escaped backslash
        i += 2;
    }
    return out;
}

// Writes integers too long for 64 bits ("18446744073709552000") as decimals, which read as doubles (JSON
// sets no limit on numbers; the parser does). Strings are left alone.
QByteArray withHugeIntegersAsDecimals(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    bool inString = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            out.append(c);
            if (c == '\\' && i + 1 < text.size())
                out.append(text[++i]);
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"')
            inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        bool integer = true;
        while (end < text.size() && QByteArrayView("0123456789.eE+-").contains(text[end])) {
            integer = integer && text[end] >= '0' && text[end] <= '9';
            ++end;
        }
        out.append(text.sliced(i, end - i));
        if (integer && end - i >= 20)
            out.append(".0");
        i = end;
    }
    return out;
}

void appendNodes(std::vector<Node> &nodes, simdjson::dom::element element)
{
    Node node;
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
        const std::size_t at = nodes.size();
        node.type = std::uint8_t(Type::Array);
        nodes.push_back(node);
        std::uint32_t count = 0;
        const simdjson::dom::array array = element.get_array().value_unsafe();
        for (simdjson::dom::element child : array) {
            appendNodes(nodes, child);
            ++count;
        }
        nodes[at].size = count;
        nodes[at].span = std::uint32_t(nodes.size() - at);
        return;
    }
    case simdjson::dom::element_type::OBJECT: {
        const std::size_t at = nodes.size();
        node.type = std::uint8_t(Type::Object);
        nodes.push_back(node);
        std::uint32_t count = 0;
        const simdjson::dom::object object = element.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair member : object) {
            Node key;
            key.type = std::uint8_t(Type::String);
            key.text = member.key.data();
            key.size = std::uint32_t(member.key.size());
            nodes.push_back(key);
            appendNodes(nodes, member.value);
            ++count;
        }
        nodes[at].size = count;
        nodes[at].span = std::uint32_t(nodes.size() - at);
        return;
    }
    case simdjson::dom::element_type::STRING: {
        const std::string_view text = element.get_string().value_unsafe();
        node.type = std::uint8_t(Type::String);
        node.text = text.data();
        node.size = std::uint32_t(text.size());
        break;
    }
    case simdjson::dom::element_type::INT64:
        node.type = std::uint8_t(Type::Number);
        node.isInteger = true;
        node.integer = element.get_int64().value_unsafe();
        break;
    case simdjson::dom::element_type::UINT64:
        node.type = std::uint8_t(Type::Number);
        node.number = double(element.get_uint64().value_unsafe());
        break;
    case simdjson::dom::element_type::DOUBLE:
        node.type = std::uint8_t(Type::Number);
        node.number = element.get_double().value_unsafe();
        break;
    case simdjson::dom::element_type::BOOL:
        node.type = std::uint8_t(Type::Boolean);
        node.boolean = element.get_bool().value_unsafe();
        break;
    case simdjson::dom::element_type::NULL_VALUE:
        node.type = std::uint8_t(Type::Null);
        break;
    }
    nodes.push_back(node);
}

simdjson::error_code parseInto(
    simdjson::dom::document &document, simdjson::dom::element &root, QByteArrayView text)
{
    thread_local simdjson::dom::parser keptParser;
    simdjson::dom::parser oneOffParser;
    simdjson::dom::parser &parser = text.size() > kKeptParserCapacity ? oneOffParser : keptParser;
    if (parser.max_depth() != std::size_t(PNPJSONParser::maximumDepth)
        || parser.capacity() < std::size_t(text.size())) {
        const std::size_t capacity = std::max(parser.capacity(), std::size_t(text.size()));
        if (const simdjson::error_code error = parser.allocate(capacity, PNPJSONParser::maximumDepth))
            return error;
    }
    return parser.parse_into_document(document, text.data(), std::size_t(text.size())).get(root);
}

void fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
}
} // namespace

PNPJSONDocument PNPJSONParser::objectFromString(QByteArrayView text, QString *errorMessage)
{
    // An empty view may have no data at all, which the parser's copy must never see.
    if (text.isEmpty()) {
        fail(errorMessage, QStringLiteral("The JSON text is empty"));
        return {};
    }
    if (text.size() > maximumDocumentSize) {
        fail(errorMessage,
            QStringLiteral("The JSON text is too large (%1 bytes, at most %2)")
                .arg(text.size())
                .arg(maximumDocumentSize));
        return {};
    }
    QByteArray repaired;
    if (!simdjson::validate_utf8(text.data(), std::size_t(text.size()))) {
        repaired = QString::fromUtf8(text).toUtf8(); // every malformed sequence becomes U+FFFD
        text = repaired;
    }
    const std::shared_ptr<PNPJSONDocument::Storage> storage = newStorage();
    storage->textSize = std::size_t(text.size());
    simdjson::dom::element root;
    simdjson::error_code error = parseInto(storage->document, root, text);
    // Valid JSON the parser refuses, repaired once each: escaped surrogates without their partner, and
    // integers beyond 64 bits.
    bool surrogatesRepaired = false, integersRepaired = false;
    while ((error == simdjson::STRING_ERROR && !surrogatesRepaired)
        || (error == simdjson::NUMBER_ERROR && !integersRepaired)) {
        if (error == simdjson::STRING_ERROR) {
            repaired = withUnpairedSurrogatesReplaced(text);
            surrogatesRepaired = true;
        } else {
            repaired = withHugeIntegersAsDecimals(text);
            integersRepaired = true;
        }
        text = repaired;
        error = parseInto(storage->document, root, text);
    }
    if (error) {
        fail(errorMessage,
            error == simdjson::DEPTH_ERROR
                ? QStringLiteral("The JSON text is nested deeper than %1 levels").arg(maximumDepth)
                : QStringLiteral("The JSON text is malformed: %1")
                      .arg(QString::fromUtf8(simdjson::error_message(error))));
        return {};
    }
    // The tape's first word holds its length (the root's end), a bound on the number of nodes.
    constexpr std::uint64_t tapeValueMask = 0x00FFFFFFFFFFFFFFull;
    storage->nodes.reserve(std::size_t(storage->document.tape[0] & tapeValueMask));
    appendNodes(storage->nodes, root);
    return PNPJSONDocument(storage);
}

QByteArray PNPJSONParser::stringFromObject(const QVariant &object, QString *errorMessage)
{
    const int type = object.typeId();
    if (type != QMetaType::QVariantMap && type != QMetaType::QVariantList && type != QMetaType::QVariantHash
        && type != QMetaType::QStringList) {
        fail(errorMessage,
            QStringLiteral("Only arrays and dictionaries can be written as JSON, not %1")
                .arg(QString::fromLatin1(object.typeName() ? object.typeName() : "nothing")));
        return {};
    }
    return QJsonDocument::fromVariant(object).toJson(QJsonDocument::Compact);
}
