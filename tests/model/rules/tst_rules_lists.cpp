/*
 * Exercises the rules derived from lists, checklists and attachments in a fresh RulesTestStore.
 * The rules covered are a list's open cards, checklist progress, file kinds taken from names, link
 * sources taken from URLs, preview choice by width, and readable type names for MIME types. Each
 * test creates objects through the store's make helper and sets their raw fields. It then compares
 * the derived getters with the rows of the matching _data slot. QTest runs init and cleanup around
 * every data row, so each row gets its own store and fixed identifiers such as "cl" or "a-file"
 * can repeat across rows.
 */
#include "RulesTestStore.h"

#include <QTest>

using namespace Qt::StringLiterals;

class RulesListsTest : public QObject {
    Q_OBJECT

private:
    // Owned store. init recreates it and cleanup drops it, so no object from one row or test is
    // visible to the next.
    std::unique_ptr<RulesTestStore> m_store;

    // Builds an attachment whose identifier is "a-" plus the name. A null url falls back to a
    // files.example address built from the name. An empty but non-null url is kept as given,
    // because the check is isNull and not isEmpty.
    PNPAttachment *attachment(const QString &name, bool isUpload, const QString &url = {})
    {
        PNPAttachment *a = m_store->make<PNPAttachment>(u"a-"_s + name);
        a->setName(name);
        a->setIsUpload(isUpload);
        a->setUrl(url.isNull() ? u"https://files.example/"_s + name : url);
        return a;
    }

private slots:
    void init() { m_store = std::make_unique<RulesTestStore>(); }
    void cleanup() { m_store.reset(); }

    // The cards are created out of position order and one of them is closed. The expected result
    // therefore shows that openCards drops closed cards and sorts the rest by pos: first at 0.5,
    // second at 2, then the local card at 3.
    void openCards()
    {
        PNPList *list = m_store->make<PNPList>();
        const auto card = [&](const QString &id, double pos, bool closed) {
            PNPCard *c = m_store->make<PNPCard>(id);
            c->setPos(pos);
            c->setClosed(closed);
            c->setList(list);
            return c;
        };
        PNPCard *second = card(u"second"_s, 2, false), *archived = card(u"archived"_s, 1, true),
                *first = card(u"first"_s, 0.5, false);
        // The local card is inserted straight into the context instead of through make. It still
        // appears among the open cards once it points at the list.
        PNPLocalCard *local = PNPLocalCard::insertNew(m_store->context());
        local->setPos(3);
        local->setList(list);
        Q_UNUSED(archived);
        // Not yet created on the service: no open cards, although cards point at it.
        QVERIFY(list->openCards().isEmpty());
        // Giving the list an identifier is what makes the cards that already point at it show up.
        list->setIdentifier(u"l1"_s);
        QCOMPARE(list->openCards(), (QList<PNPCard *> { first, second, local }));
        // setArchived(true) must make both isArchived and closed report true.
        list->setArchived(true);
        QVERIFY(list->isArchived());
        QVERIFY(list->closed());
    }

    void checklistProgress_data()
    {
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<int>("checked");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<float>("fraction");
        // With no items, checklist counts as complete even though its fraction is 0.0.
        // Completeness is therefore not derived from the fraction.
        QTest::newRow("no items") << QStringList() << 0 << true << 0.0f;
        // Two "complete" items out of three give a checked count of 2 and a fraction of 2/3, which
        // is about 0.667.
        QTest::newRow("2 of 3") << QStringList { u"complete"_s, u"incomplete"_s, u"complete"_s } << 2 << false
                                << 2.0f / 3.0f;
        QTest::newRow("all") << QStringList { u"complete"_s, u"complete"_s } << 2 << true << 1.0f;
        // Only the exact string "complete" counts as checked. Any other string, or a null state,
        // counts as unchecked and keeps the checklist incomplete.
        QTest::newRow("unknown state") << QStringList { u"done"_s, QString() } << 0 << false << 0.0f;
    }
    void checklistProgress()
    {
        QFETCH(QStringList, states);
        QFETCH(int, checked);
        QFETCH(bool, complete);
        QFETCH(float, fraction);
        PNPChecklist *checklist = m_store->make<PNPChecklist>(u"cl"_s);
        for (int i = 0; i < states.size(); ++i) {
            PNPChecklistItem *item = m_store->make<PNPChecklistItem>(u"i%1"_s.arg(i));
            item->setState(states[i]);
            // Positions descend in creation order; with three items they are 3, 2 and 1. The
            // ordering check below therefore proves that allItems sorts by pos and does not return
            // creation order.
            item->setPos(double(states.size() - i));
            item->setChecklist(checklist);
        }
        QCOMPARE(checklist->checkedCount(), checked);
        QCOMPARE(checklist->isComplete(), complete);
        QCOMPARE(checklist->completionPercentage(), fraction);
        const QList<PNPChecklistItem *> items = checklist->allItems();
        for (int i = 1; i < items.size(); ++i)
            QVERIFY(items[i - 1]->pos() <= items[i]->pos());
    }

    // A fresh item has no state and reads as unchecked. setChecked writes the same state strings
    // that checkedCount reads.
    void checkItemState()
    {
        PNPChecklistItem *item = m_store->make<PNPChecklistItem>(u"i"_s);
        QVERIFY(!item->isChecked());
        item->setChecked(true);
        QCOMPARE(item->state(), u"complete"_s);
        QVERIFY(item->isChecked());
        item->setChecked(false);
        QCOMPARE(item->state(), u"incomplete"_s);
    }

    void fileKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isUpload");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("displayable");
        // The file type is the text after the last dot, lower-cased. For example, "Report.PDF"
        // gives "pdf" and "archive.tar.gz" gives "gz".
        QTest::newRow("upper-case pdf") << u"Report.PDF"_s << true << u"pdf"_s << false << false << true;
        // A name without a dot gives a null file type, while a trailing dot ("notes.") gives an
        // empty, non-null one.
        QTest::newRow("no extension") << u"README"_s << true << QString() << false << false << false;
        // Displayability depends on isUpload. A link with no extension or to a zip file is
        // displayable, but the same name as an upload is not.
        QTest::newRow("link without extension")
            << u"README"_s << false << QString() << false << false << true;
        QTest::newRow("double extension")
            << u"archive.tar.gz"_s << true << u"gz"_s << false << false << false;
        QTest::newRow("photo") << u"photo.JPEG"_s << true << u"jpeg"_s << true << false << true;
        QTest::newRow("video") << u"video.mov"_s << true << u"mov"_s << false << true << true;
        QTest::newRow("numbers") << u"budget.numbers"_s << true << u"numbers"_s << false << false << true;
        QTest::newRow("zip upload") << u"code.zip"_s << true << u"zip"_s << false << false << false;
        QTest::newRow("zip link") << u"code.zip"_s << false << u"zip"_s << false << false << true;
        QTest::newRow("trailing dot") << u"notes."_s << true << u""_s << false << false << false;
    }
    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, isUpload);
        QFETCH(QString, fileType);
        QFETCH(bool, image);
        QFETCH(bool, video);
        QFETCH(bool, displayable);
        PNPAttachment *a = attachment(name, isUpload);
        QCOMPARE(a->fileType(), fileType);
        // QString equality treats null and empty strings as equal, so nullness is compared
        // separately to tell the "no extension" row apart from the "trailing dot" row.
        QCOMPARE(a->fileType().isNull(), fileType.isNull());
        QCOMPARE(a->isImage(), image);
        QCOMPARE(a->isVideo(), video);
        QCOMPARE(a->isDisplayable(), displayable);
        // Every row expects isFromService to be the inverse of isUpload.
        QCOMPARE(a->isFromService(), !isUpload);
    }

    void linkSources_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isUpload");
        QTest::addColumn<bool>("google");
        QTest::addColumn<bool>("dropbox");
        // The service is recognised from the URL host, matched without regard to case. A service
        // name that appears only in the path does not count.
        QTest::newRow("google docs") << u"https://docs.google.com/document/d/1"_s << false << true << false;
        QTest::newRow("upper-case google") << u"https://DRIVE.GOOGLE.COM/file/2"_s << false << true << false;
        QTest::newRow("dropbox") << u"https://www.dropbox.com/s/3/a.pdf"_s << false << false << true;
        QTest::newRow("google in the path only")
            << u"https://example.com/google/dropbox"_s << false << false << false;
        // An upload never counts as coming from a linked service, even when its URL points there.
        QTest::newRow("upload from google") << u"https://docs.google.com/x"_s << true << false << false;
        // Without a scheme the string has no host, so it matches nothing. An unparsable URL and a
        // null URL also give false.
        QTest::newRow("no host") << u"google.com"_s << false << false << false;
        QTest::newRow("unparsable") << u"http://[dropbox"_s << false << false << false;
        QTest::newRow("absent") << QString() << false << false << false;
    }
    void linkSources()
    {
        QFETCH(QString, url);
        QFETCH(bool, isUpload);
        QFETCH(bool, google);
        QFETCH(bool, dropbox);
        PNPAttachment *a = attachment(u"file"_s, isUpload, url);
        // The url is set again because attachment replaces a null url with its default. This
        // restores the null url for the "absent" row.
        a->setUrl(url);
        QCOMPARE(a->isFromGoogleDrive(), google);
        QCOMPARE(a->isFromDropbox(), dropbox);
    }

    void previews_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("chosen"); // -1: none, the attachment's own URL
        // The narrowest preview at least points × scale pixels wide is chosen, here 100 × 2 = 200.
        // That picks 200 over 600 and 800 regardless of list order, and 150 is too narrow.
        QTest::newRow("narrowest wide enough") << QList<int> { 150, 800, 200, 600 } << 100.0 << 2.0 << 200;
        // 150 is below 200, so the only wide-enough preview, 600, is chosen.
        QTest::newRow("150 and 600") << QList<int> { 150, 600 } << 100.0 << 2.0 << 600;
        // When no preview is wide enough, none is chosen and the preview URL falls back to the
        // attachment's own URL.
        QTest::newRow("only too narrow") << QList<int> { 150 } << 100.0 << 2.0 << -1;
        QTest::newRow("scale 1") << QList<int> { 150, 600 } << 100.0 << 1.0 << 150;
        // 242 × 2 = 484 exactly, so a preview whose width equals the target counts as wide enough.
        QTest::newRow("tile cover") << QList<int> { 250, 484, 600 } << 242.0 << 2.0 << 484;
        QTest::newRow("no previews") << QList<int> {} << 10.0 << 1.0 << -1;
    }
    void previews()
    {
        QFETCH(QList<int>, widths);
        QFETCH(double, points);
        QFETCH(double, scale);
        QFETCH(int, chosen);
        PNPAttachment *a = attachment(u"pic.png"_s, true);
        for (int width : widths) {
            PNPAttachmentPreview *preview = m_store->make<PNPAttachmentPreview>(u"p%1"_s.arg(width));
            preview->setWidth(width);
            preview->setHeight(width / 2);
            preview->setUrl(u"https://files.example/pic-%1.png"_s.arg(width));
            preview->setAttachment(a);
        }
        // canBeCardCover is true whenever any preview exists, even one too narrow to be chosen.
        QCOMPARE(a->canBeCardCover(), !widths.isEmpty());
        PNPAttachmentPreview *preview = a->previewWithMinWidth(points, scale);
        QCOMPARE(preview ? int(preview->width()) : -1, chosen);
        QCOMPARE(a->urlPreviewImageWithMinWidth(points, scale),
            chosen < 0 ? u"https://files.example/pic.png"_s
                       : u"https://files.example/pic-%1.png"_s.arg(chosen));
    }

    void typeStrings_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("typeString");
        // typeString maps exact MIME strings to readable names, and several MIME types can share
        // one name, as the two word-processor types do.
        QTest::newRow("google sheet")
            << u"application/vnd.google-apps.spreadsheet"_s << u"Google Spreadsheet"_s;
        QTest::newRow("word") << u"application/msword"_s << u"Microsoft Word File"_s;
        QTest::newRow("docx") << u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s
                              << u"Microsoft Word File"_s;
        QTest::newRow("powerpoint") << u"application/vnd.ms-powerpoint"_s << u"Microsoft PowerPoint File"_s;
        QTest::newRow("mpeg video") << u"video/mpeg"_s << u"MP3 Video File"_s;
        QTest::newRow("xhtml") << u"application/xhtml+xml"_s << u"HTML File"_s;
        QTest::newRow("pdf variant") << u"text/x-pdf"_s << u"PDF File"_s;
        QTest::newRow("jpeg") << u"image/jpeg"_s << u"JPG Image"_s;
        QTest::newRow("vcard") << u"text/x-vcard"_s << u"vCard File"_s;
        QTest::newRow("zip") << u"application/zip"_s << u"ZIP Archive File"_s;
        // Matching is case-sensitive. An unknown or null MIME type gives a null string, not an
        // empty one.
        QTest::newRow("case matters") << u"Image/PNG"_s << QString();
        QTest::newRow("unknown") << u"application/x-thing"_s << QString();
        QTest::newRow("absent") << QString() << QString();
    }
    void typeStrings()
    {
        QFETCH(QString, mimeType);
        QFETCH(QString, typeString);
        PNPAttachment *a = attachment(u"f"_s, true);
        a->setMimeType(mimeType);
        QCOMPARE(a->typeString(), typeString);
        // Nullness is checked separately because QString equality does not distinguish null from
        // empty.
        QCOMPARE(a->typeString().isNull(), typeString.isNull());
    }
};

// Runs with a core application object only, without GUI.
QTEST_GUILESS_MAIN(RulesListsTest)
#include "tst_rules_lists.moc"
