#pragma once

#include <QString>

// Builds the page that shows a card's description in a web view.
class PNPAssetManager {
public:
    PNPAssetManager() = delete;

    // The whole page: the stylesheet, the body class, and the description rendered from Markdown, or
    // `emptyHtml` unchanged when the description is empty or only white space. A page whose body class
    // "tappable" asks for "pinora://show_description" on any tap that is not on a link.
    static QString htmlForCardDescription(
        const QString &description, const QString &emptyHtml, const QString &bodyClass);

    // The stylesheet that styles the page; it is compiled into the program, so the hosting view must load
    // the page with a base address in the "qrc" scheme (PNPDescriptionPage::baseUrl()).
    static QString descriptionStylesheetUrl();
};
