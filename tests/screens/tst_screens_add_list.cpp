// The add-list form on its own: the height it needs for the name being added, its two states, and the
// single-line rule of its name.
#include "FixedTextMeasurer.h"
#include "PNPAddListView.h"
#include "PNPScreenContext.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Tests the add-list form against a fixed-size text measurer, so every height comes out as an
// exact number.
class TestScreensAddList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sizeThatFits_data();
    void sizeThatFits();
    void resetCollapsesTheName();
    void nameIsOneLine();

private:
    FixedTextMeasurer m_measurer;
    PNPScreenContext m_context;
};

void TestScreensAddList::init()
{
    m_context.textMeasurer = &m_measurer;
    // Each test starts with this context shared; cleanup unshares it so nothing later points at
    // it.
    PNPScreenContext::setShared(&m_context);
}

void TestScreensAddList::cleanup()
{
    PNPScreenContext::setShared(nullptr);
}

void TestScreensAddList::sizeThatFits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("height");

    // A column 268 wide: the name's text gets 246, each character 10 wide, each line 20 high.
    QTest::newRow("editing") << QString() << qreal(88);
    // The expected height is the name area plus 44; 60 characters at 24 per 246-wide line make
    // three 20-high lines, 60 + 44 = 104, while 150 characters would need 140 but are capped at
    // 110.
    QTest::newRow("one line") << u"Done"_s << qreal(44 + 44);
    QTest::newRow("two lines, still 44") << QString(30, u'x') << qreal(44 + 44);
    QTest::newRow("three lines") << QString(60, u'x') << qreal(60 + 44);
    QTest::newRow("capped at 110") << QString(150, u'x') << qreal(110 + 44);
}

void TestScreensAddList::sizeThatFits()
{
    QFETCH(QString, name);
    QFETCH(qreal, height);

    PNPAddListView form;
    form.setWidth(268);
    // An empty name skips willAddListWithName, so the "editing" row measures the form still
    // editing: 44 + 44.
    if (!name.isEmpty()) {
        form.willAddListWithName(name);
        QCOMPARE(form.state(), PNPAddListView::State::Adding);
    }
    QCOMPARE(form.sizeThatFits(268), height);
    QCOMPARE(form.nameAreaHeight(), height - 44);
}

void TestScreensAddList::resetCollapsesTheName()
{
    PNPAddListView form;
    form.setWidth(268);
    form.becomeFirstResponder();
    form.willAddListWithName(QString(60, u'x'));
    // Once adding starts the text view no longer has the keyboard, though the form was first
    // responder.
    QVERIFY(!form.textViewHasKeyboard());
    form.cancel(); // ignored while adding
    QCOMPARE(form.state(), PNPAddListView::State::Adding);

    // Reset returns to editing, clears the text and shown name, and brings the height back to 88.
    form.reset();
    QCOMPARE(form.state(), PNPAddListView::State::Editing);
    QCOMPARE(form.text(), QString());
    QCOMPARE(form.nameLabelText(), QString());
    QCOMPARE(form.nameLabelHeight(), 0);
    QCOMPARE(form.sizeThatFits(268), 88);
}

void TestScreensAddList::nameIsOneLine()
{
    PNPAddListView form;
    form.setText(u"Ideas"_s);
    QCOMPARE(form.text(), u"Ideas"_s);
    // Only the part before the first line break is kept, whether the break is CR LF or the
    // paragraph separator U+2029.
    form.setText(u"Ideas\r\nand more"_s);
    QCOMPARE(form.text(), u"Ideas"_s);
    form.setText(u"Ideas\u2029more"_s);
    QCOMPARE(form.text(), u"Ideas"_s);
}

QTEST_GUILESS_MAIN(TestScreensAddList)
#include "tst_screens_add_list.moc"
