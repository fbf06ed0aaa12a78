#include "PNPAssetManager.h"

#include "PNPMarkdown.h"
#include "PNPTextResources.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// One line of HTML, spaced as if indented; "%@" marks, in order, the stylesheet, the body class and the
// body.
constexpr char pageFormat[]
    = "<!DOCTYPE html><html>"
      "    <head>"
      "        <title></title>"
      "        <link rel=\"stylesheet\" type=\"text/css\" href=\"%@\" />"
      "        <script type=\"text/javascript\">"
      "            var didClick = function(e) {"
      "                if (e.srcElement.nodeName != 'A') {"
      "                    window.location = 'pinora://show_description';"
      "                }"
      "            };"
      "            var onLoad = function() {"
      "                var classList = document.body.classList;"
      "                for (var i = 0; i < classList.length; i++) {"
      "                    if (classList[i] == 'tappable') {"
      "                        document.getElementById('wrapper').addEventListener('click', didClick, true);"
      "                        break;"
      "                    }"
      "                }"
      "            }"
      "        </script>"
      "    </head>"
      "    <body class=\"%@\" onload=\"onLoad();\"><div id=\"wrapper\">%@</div></body></html>";

QString filledPage(const QString &stylesheetUrl, const QString &bodyClass, const QString &body)
{
    static const QStringList pieces = QString::fromUtf8(pageFormat).split(u"%@"_s);
    Q_ASSERT(pieces.size() == 4);
    return pieces[0] + stylesheetUrl.toHtmlEscaped() + pieces[1] + bodyClass.toHtmlEscaped() + pieces[2]
        + body + pieces[3];
}

} // namespace

QString PNPAssetManager::htmlForCardDescription(
    const QString &description, const QString &emptyHtml, const QString &bodyClass)
{
    // A description of nothing but white space renders to nothing; it gets the empty markup so that there
    // is still something to tap.
    const bool empty = description.trimmed().isEmpty();
    const QString body = empty ? emptyHtml : PNPMarkdown::htmlFromMarkdown(description);
    return filledPage(descriptionStylesheetUrl(), bodyClass, body);
}

QString PNPAssetManager::descriptionStylesheetUrl()
{
    pnpInitTextResources();
    return u"qrc:/pinloom/text/description.css"_s;
}
