// The card description page and the rules of the screens that host it.
#include "PNPAssetManager.h"
#include "PNPDescriptionPage.h"
#include "PNPMarkdown.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Each private slot is a test function run by QtTest; a slot named X_data fills the table of rows
// that X reads with QFETCH, and X then runs once per row under that row's name.
class tst_text_page : public QObject {
    Q_OBJECT

private slots:
    void wholePage();
    void emptyDescription_data();
    void emptyDescription();
    void describedCard_data();
    void describedCard();
    void stylesheetResource();
    void navigation_data();
    void navigation();
};

namespace {

// The page as the web view receives it, written out independently of the code under test.
QString expectedPage(const QString &stylesheet, const QString &bodyClass, const QString &body)
{
    return u"<!DOCTYPE html><html>    <head>        <title></title>        <link rel=\"stylesheet\" type="
           u"\"text/css\" href=\""_s
        + stylesheet
        + u"\" />        <script type=\"text/javascript\">            var didClick = function(e) {       "
          u"         if (e.srcElement.nodeName != 'A') {                    window.location = 'pinora:"
          u"//show_description';                }            };            var onLoad = function() {  "
          u"              var classList = document.body.classList;                for (var i = 0; i < "
          u"classList.length; i++) {                    if (classList[i] == 'tappable') {             "
          u"           document.getElementById('wrapper').addEventListener('click', didClick, true);  "
          u"                      break;                    }                }            }        </s"
          u"cript>    </head>    <body class=\""_s
        + bodyClass + u"\" onload=\"onLoad();\"><div id=\"wrapper\">"_s + body + u"</div></body></html>"_s;
}

} // namespace

// Checks the stylesheet address and the full page for a described card, with the Markdown body
// rendered into the wrapper div.
void tst_text_page::wholePage()
{
    const QString stylesheet = PNPAssetManager::descriptionStylesheetUrl();
    QCOMPARE(stylesheet, u"qrc:/pinloom/text/description.css"_s);

    // The second argument is the empty-description markup; it must not reach the page when the
    // description has text, which is why "unused" is absent from the expected body.
    const QString page
        = PNPAssetManager::htmlForCardDescription(u"**Hi** there"_s, u"unused"_s, u"tappable"_s);
    QCOMPARE(page, expectedPage(stylesheet, u"tappable"_s, u"<p><strong>Hi</strong> there</p>\n"_s));

    // The frame around the three parts is the 836-character page text less its three markers.
    const QString frame = PNPAssetManager::htmlForCardDescription({}, {}, {});
    QCOMPARE(frame.size(), 836 - 3 * 2 + stylesheet.size());
}

// Each screen's placeholder: a phone offers "Tap to add" only when online and shows "No
// description" offline, a tappable body always offers it, and the full-screen page shows the
// warning span in both states.
void tst_text_page::emptyDescription_data()
{
    QTest::addColumn<QString>("bodyClass");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("markup");

    const QString tapToAdd = u"<span id=\"add-description-button\">Tap to add a description</span>"_s;
    QTest::newRow("phone online") << u"phone"_s << true << tapToAdd;
    QTest::newRow("phone offline") << u"phone"_s << false
                                   << u"<span id=\"add-description-button\">No description</span>"_s;
    QTest::newRow("tablet online") << u"tappable"_s << true << tapToAdd;
    QTest::newRow("tablet offline") << u"tappable"_s << false << tapToAdd;
    const QString warning = u"<span id=\"no-description-warning\">No description</span>"_s;
    QTest::newRow("description screen online") << u"full-screen"_s << true << warning;
    QTest::newRow("description screen offline") << u"full-screen"_s << false << warning;
}

void tst_text_page::emptyDescription()
{
    QFETCH(QString, bodyClass);
    QFETCH(bool, online);
    QFETCH(QString, markup);

    // The function takes a Latin-1 view, so the class is first turned into Latin-1 bytes held in a
    // local array.
    const QByteArray latin1Class = bodyClass.toLatin1();
    const QString emptyHtml
        = PNPDescriptionPage::emptyDescriptionHtml(QLatin1StringView(latin1Class), online);
    QCOMPARE(emptyHtml, markup);

    const QString stylesheet = PNPAssetManager::descriptionStylesheetUrl();
    // Null, empty and whitespace-only descriptions must all count as empty, so each yields the
    // page built around the placeholder markup passed in.
    for (const QString &description : { QString(), u""_s, u"  \n\t "_s }) {
        QCOMPARE(PNPAssetManager::htmlForCardDescription(description, emptyHtml, bodyClass),
            expectedPage(stylesheet, bodyClass, markup));
    }
}

// The last row puts a quote and an attribute inside the class, which must come out HTML-escaped so
// it cannot close the class attribute.
void tst_text_page::describedCard_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("bodyClass");

    QTest::newRow("phone") << u"- one\n- [two](https://a.example)"_s << u"phone"_s;
    QTest::newRow("tablet") << u"# Plan\n\n<script>alert(1)</script>"_s << u"tappable"_s;
    QTest::newRow("description screen") << u"text"_s << u"full-screen"_s;
    QTest::newRow("class needing escapes") << u"x"_s << u"a\" onload=\"x"_s;
}

void tst_text_page::describedCard()
{
    QFETCH(QString, description);
    QFETCH(QString, bodyClass);
    // The placeholder passed here must never show because every row has a non-blank description;
    // the body is compared with whatever PNPMarkdown renders, so escaping of the script row is
    // that renderer's concern.
    const QString page
        = PNPAssetManager::htmlForCardDescription(description, u"<span>never shown</span>"_s, bodyClass);
    QCOMPARE(page,
        expectedPage(PNPAssetManager::descriptionStylesheetUrl(), bodyClass.toHtmlEscaped(),
            PNPMarkdown::htmlFromMarkdown(description)));
}

// Turns the qrc URL into the ":/…" path QFile opens from Qt resources, then checks the sheet
// styles every body class and element id used by the page and its placeholders.
void tst_text_page::stylesheetResource()
{
    const QUrl url(PNPAssetManager::descriptionStylesheetUrl());
    QFile stylesheet(u':' + url.path());
    QVERIFY2(stylesheet.open(QIODevice::ReadOnly), qPrintable(stylesheet.fileName()));
    const QString css = QString::fromUtf8(stylesheet.readAll());
    for (const char *selector : { "body.phone", "body.phone.highlighted", "body.tappable", "body.full-screen",
             "#wrapper", "#add-description-button", "#no-description-warning" })
        QVERIFY2(css.contains(QLatin1StringView(selector)), selector);
    // Resolving the bare file name against the page's base URL must give the stylesheet URL, so
    // the base URL has to sit in the same resource directory as the sheet.
    QVERIFY(PNPDescriptionPage::baseUrl().resolved(QUrl(u"description.css"_s)) == url);
}

void tst_text_page::navigation_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("isLinkTap");
    QTest::addColumn<PNPDescriptionPage::Navigation>("navigation");

    using PNPDescriptionPage::Navigation;
    QTest::newRow("tapped web link") << QUrl(u"https://a.example"_s) << true << Navigation::OpenOutside;
    QTest::newRow("tapped mail link") << QUrl(u"mailto:me@a.example"_s) << true << Navigation::OpenOutside;
    QTest::newRow("tap outside a link")
        << QUrl(u"pinora://show_description"_s) << false << Navigation::ShowDescription;
    QTest::newRow("other in-app address") << QUrl(u"pinora://other"_s) << false << Navigation::Load;
    QTest::newRow("the page itself") << PNPDescriptionPage::baseUrl() << false << Navigation::Load;
}

void tst_text_page::navigation()
{
    QFETCH(QUrl, url);
    QFETCH(bool, isLinkTap);
    QFETCH(PNPDescriptionPage::Navigation, navigation);
    QCOMPARE(PNPDescriptionPage::navigationFor(url, isLinkTap), navigation);
}

// Runs the tests under a non-GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_text_page)
#include "tst_text_page.moc"
