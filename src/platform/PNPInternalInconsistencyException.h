#pragma once

#include <QString>

#include <stdexcept>

// A programming error: a value outside an enumeration, a call in the wrong state, an operation a subclass
// must override, an inconsistent store model. Carries the system's own message text.
class PNPInternalInconsistencyException : public std::logic_error {
public:
    explicit PNPInternalInconsistencyException(const QString &message)
        : std::logic_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

    // "You must override %@ in a subclass"
    static PNPInternalInconsistencyException mustOverride(const QString &operation)
    {
        return PNPInternalInconsistencyException(QStringLiteral("You must override %1 in a subclass").arg(operation));
    }

private:
    QString m_message;
};
