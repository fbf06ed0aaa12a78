#pragma once

#include <QString>

// Takes the text of the description screen's editor: on "Done", and when the screen leaves while editing.
class PNPCardDescriptionViewControllerDelegate {
public:
    virtual ~PNPCardDescriptionViewControllerDelegate() = default;
    // `text` is the editor's text as typed, untrimmed.
    virtual void shouldSetCardDescription(const QString &text) = 0;
};
