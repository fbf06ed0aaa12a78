#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A text being edited and its selection, as the comment editor reports them; a caret is an empty selection.
// Positions count UTF-16 code units, like the editor's. The views apply the states the controllers return.
struct PNPTextEditState {
    Q_GADGET
    QML_VALUE_TYPE(textEditState)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int selectionStart MEMBER selectionStart)
    Q_PROPERTY(int selectionEnd MEMBER selectionEnd)
public:
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    bool hasCaret() const { return selectionStart == selectionEnd; }
    int caret() const { return selectionEnd; }

    // Replaces the selection with `inserted` and leaves the caret after it.
    void insertText(const QString &inserted);

    friend bool operator==(const PNPTextEditState &, const PNPTextEditState &) = default;
};
