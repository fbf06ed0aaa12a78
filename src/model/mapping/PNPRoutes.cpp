/*
 * Builds request paths from a fixed table of path patterns for each class and method. A lookup
 * takes the row for the exact method, else the class's Any row. It fills each ":key.path" segment
 * with a value read from the object or from a caller's function, and it appends any query text
 * unchanged. pathForObject falls back to the object's superentities when its own class has no
 * rows. A class and method with no pattern at all throws PNPInternalInconsistencyException.
 */
#include "PNPRoutes.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObject.h"

#include <QList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// One table row: the class it applies to, the method (Any marks the fallback row) and the path
// pattern.
struct Route {
    QString className;
    PNPRequestMethod method;
    QString pattern;
};

// The table is built once on first use. Row order matters, because the superentity search in
// pathForObject stops at the first row whose class the object is a kind of.
const QList<Route> &routeTable()
{
    using M = PNPRequestMethod;
    static const QList<Route> routes {
        { u"PNPCard"_s, M::Any, u"/cards/:identifier"_s },
        { u"PNPCard"_s, M::Post, u"/lists/:list.identifier/cards"_s },
        { u"PNPCard"_s, M::Put, u"/cards/:identifier"_s },
        { u"PNPCard"_s, M::Delete, u"/cards/:identifier"_s },
        { u"PNPList"_s, M::Any, u"/lists/:identifier"_s },
        { u"PNPList"_s, M::Post, u"/boards/:board.identifier/lists"_s },
        { u"PNPList"_s, M::Put, u"/lists/:identifier"_s },
        { u"PNPBoard"_s, M::Any, u"/boards/:identifier"_s },
        { u"PNPBoard"_s, M::Post, u"/boards"_s },
        { u"PNPBoard"_s, M::Put, u"/boards/:identifier"_s },
        { u"PNPChecklist"_s, M::Any, u"/cards/:card.identifier/checklists/:identifier"_s },
        { u"PNPChecklist"_s, M::Post, u"/cards/:card.identifier/checklists"_s },
        { u"PNPChecklist"_s, M::Put, u"/checklists/:identifier"_s },
        { u"PNPChecklist"_s, M::Delete, u"/cards/:card.identifier/checklists/:identifier"_s },
        { u"PNPChecklistItem"_s, M::Post,
            u"/checklists/:checklist.identifier/checkItems?returnAllCheckItems=false"_s },
        { u"PNPChecklistItem"_s, M::Put,
            u"/cards/:checklist.card.identifier/checklist/:checklist.identifier/checkItem/:identifier"_s },
        { u"PNPChecklistItem"_s, M::Delete,
            u"/cards/:checklist.card.identifier/checklist/:checklist.identifier/checkItem/:identifier"_s },
        { u"PNPAttachment"_s, M::Any, u"/cards/:card.identifier/attachments"_s },
        { u"PNPAttachment"_s, M::Post, u"/cards/:card.identifier/attachments"_s },
        { u"PNPAttachment"_s, M::Delete, u"/cards/:card.identifier/attachments/:identifier"_s },
        { u"PNPLocalComment"_s, M::Post, u"/cards/:card.identifier/actions/comments"_s },
        { u"PNPMember"_s, M::Any, u"/members/:identifier"_s },
        { u"PNPMember"_s, M::Put, u"/members/:identifier"_s },
        { u"PNPOrganization"_s, M::Any, u"/organizations/:identifier"_s },
        { u"PNPAction"_s, M::Any, u"/actions/:identifier"_s },
        { u"PNPAction"_s, M::Post, u"/actions/"_s },
        { u"PNPLabel"_s, M::Post, u"/labels"_s },
        { u"PNPLabel"_s, M::Delete, u"/labels/:color"_s },
    };
    return routes;
}

// The pattern of the class for the method, else for any method; empty when the class has neither.
QString patternFor(const QString &className, PNPRequestMethod method)
{
    // An exact method match returns at once, even after an Any row, and the Any pattern is only
    // kept as a fallback. For example, PNPCard with Delete gives its Delete row. PNPChecklistItem
    // with Get has neither a Get row nor an Any row, so the result is empty.
    QString any;
    for (const Route &route : routeTable()) {
        if (route.className != className)
            continue;
        if (route.method == method)
            return route.pattern;
        if (route.method == PNPRequestMethod::Any)
            any = route.pattern;
    }
    return any;
}

bool hasRoutes(const QString &className)
{
    for (const Route &route : routeTable())
        if (route.className == className)
            return true;
    return false;
}

// One path segment: percent-escaped, and never a "." or ".." that would step out of the route.
QString escapedSegment(const QString &value)
{
    // toPercentEncoding escapes '/' but leaves '.', so a value stays one segment. A value that is
    // exactly "." or ".." would still act as a path step, so its dots become "%2E" (".." becomes
    // "%2E%2E").
    QByteArray escaped = QUrl::toPercentEncoding(value);
    if (escaped == "." || escaped == "..")
        escaped.replace('.', "%2E");
    return QString::fromLatin1(escaped);
}

QString filled(const QString &pattern, const std::function<QString(const QString &)> &valueForKeyPath)
{
    // Only the part before '?' is split and filled. The leading '/' gives an empty first segment
    // that join puts back. For example, "/lists/:list.identifier/cards" has its third segment
    // replaced by the escaped value at "list.identifier", while "?returnAllCheckItems=false" is
    // appended untouched.
    const qsizetype queryStart = pattern.indexOf(u'?');
    const QString path = queryStart < 0 ? pattern : pattern.left(queryStart);
    QStringList segments = path.split(u'/');
    for (QString &segment : segments)
        if (segment.startsWith(u':'))
            segment = escapedSegment(valueForKeyPath(segment.mid(1)));
    return segments.join(u'/') + (queryStart < 0 ? QString() : pattern.mid(queryStart));
}

QString valueAtKeyPath(const PNPManagedObject *object, const QString &keyPath)
{
    QVariant value;
    // Every key except the last must give a managed object to step into. A null object, or a
    // non-object value before the last key, gives an empty string, and that leaves the segment
    // empty.
    for (const QString &key : keyPath.split(u'.')) {
        if (!object)
            return {};
        value = object->valueForKey(key);
        object = value.value<PNPManagedObject *>();
    }
    return value.toString();
}

[[noreturn]] void noRoute(const QString &className, PNPRequestMethod method)
{
    throw PNPInternalInconsistencyException(
        QStringLiteral("Unable to find a routable path for object of type '%1' for HTTP Method '%2'")
            .arg(className, requestMethodName(method)));
}
} // namespace

QString PNPRoutes::pathForObject(const PNPManagedObject *object, PNPRequestMethod method)
{
    // The object's own class, else the first class of the table that it is a kind of.
    const PNPEntityDescription *routed = hasRoutes(object->entity().name) ? &object->entity() : nullptr;
    // This search runs only when the object's own class has no rows. It does not check whether the
    // class it finds has a pattern for this method, so such a class leads to the throw below
    // rather than to a further superentity.
    for (qsizetype i = 0; !routed && i < routeTable().size(); ++i)
        for (const PNPEntityDescription *e = object->entity().superEntity; e && !routed; e = e->superEntity)
            if (e->name == routeTable().at(i).className)
                routed = e;
    const QString pattern = routed ? patternFor(routed->name, method) : QString();
    if (pattern.isEmpty())
        noRoute(object->entity().name, method);
    return filled(pattern, [object](const QString &keyPath) { return valueAtKeyPath(object, keyPath); });
}

QString PNPRoutes::pathForClass(const QString &className, PNPRequestMethod method,
    const std::function<QString(const QString &)> &valueForKeyPath)
{
    // There is no superentity fallback here. The caller's function supplies every key path value,
    // for example "color" for the PNPLabel Delete route.
    const QString pattern = patternFor(className, method);
    if (pattern.isEmpty())
        noRoute(className, method);
    return filled(pattern, valueForKeyPath);
}
