// Rich text through the clipboard: our RTF goes out as text/rtf beside HTML and plain text,
// and RTF from other programs comes in with its formatting.
#include "editorfixture.h"
#include "richedit.h"
#include "rtf/rtf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocumentFragment>

// Moves formatted text through the clipboard and checks it as RTF, HTML and plain text. Copied
// data must stay as it was at the moment of copying, while the data that
// createMimeDataFromSelection makes follows the document and ends with the selected text. One
// table of edits serves both cases: each edit is sorted by what it changes of the selection, and
// the data functions pick their rows by that. The paste tests put data made by hand on the
// clipboard and run the paste command. The clipboard outlives the fixture, so init clears it.
class RichClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copyOffersTheSelectionAsRtf();
    void copyKeepsWhatWasSelected_data();
    void copyKeepsWhatWasSelected();
    void selectionOfferOutlastsEditsAroundIt_data();
    void selectionOfferOutlastsEditsAroundIt();
    void selectionOfferEndsWithTheSelectedText_data();
    void selectionOfferEndsWithTheSelectedText();
    void selectionOfferIsMadeWhenAskedFor();
    void pasteTakesRtfFirst_data();
    void pasteTakesRtfFirst();
    void pasteWithoutRtfTakesTheOthers();
    void pasteOfNothingChangesNothing_data();
    void pasteOfNothingChangesNothing();
    void formattingSurvivesCopyAndPaste();
    void formattedTextFromAWordProcessor();

private:
    static bool hasRtfReader();
    QTextCharFormat formatAt(int position) const;

    std::unique_ptr<EditorFixture> f;
};

namespace
{

// "plain BOLD red": "BOLD" bold and italic in Serif 14, "red" in red.
void fillFormatted(QTextDocument *document)
{
    // The tests rely on these positions: "plain " takes 0 to 5, "BOLD" 6 to 9, the space 10 and
    // "red" 11 to 13.
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontItalic(true);
    bold.setFontFamilies({QStringLiteral("Times New Roman")});
    bold.setFontPointSize(14);
    cursor.insertText(QStringLiteral("BOLD"), bold);
    // The empty format is passed on purpose: without it the space would take on the bold italic of
    // the text before it.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("red"), red);
}

// The RTF of the selection, on the document's default font, as the clipboard carries it.
QByteArray rtfOf(const QTextDocumentFragment &selection, const QFont &defaultFont)
{
    // A separate document, so that the RTF holds the selection and nothing around it. It needs the
    // default font of the source, because a fragment carries only the properties set on the text
    // and takes the rest from the document it is in.
    QTextDocument piece;
    piece.setDefaultFont(defaultFont);
    QTextCursor(&piece).insertFragment(selection);
    return Rtf::write(piece);
}

// The formats of a selection as the clipboard offers them.
struct Formats {
    // Kept as three fields so that the tests compare them one by one and a failure names the
    // format that differs.
    QByteArray rtf;
    QString html;
    QString text;
};

// Builds what is expected, straight from a selection and without the clipboard.
Formats formatsOf(const QTextDocumentFragment &selection, const QFont &defaultFont)
{
    return {rtfOf(selection, defaultFont), selection.toHtml(), selection.toPlainText()};
}

// Reads what is really offered. Data made on request is made during these calls, so the moment of
// calling decides which state of the document is seen.
Formats formatsOf(const QMimeData *data)
{
    return {data->data("text/rtf"), data->html(), data->text()};
}

void insertAt(QTextEdit *edit, int position, const QString &text)
{
    // A cursor of its own changes the document and leaves the editor's cursor alone, so the
    // selection there is only shifted by Qt to follow the text.
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    cursor.insertText(text);
}

void removeAt(QTextEdit *edit, int position, int length)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void makePlain(QTextEdit *edit)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    // setCharFormat replaces the format where mergeCharFormat would add to it, so weight, slant,
    // font and colour all go. The characters and the editor's selection stay.
    cursor.setCharFormat(QTextCharFormat());
}

// Edits of "plain BOLD red" with "BOLD red" selected, by what they change of the selection.
enum class Changes { nothing, formatting, text };

struct Edit {
    const char *name;
    Changes changes;
    // A plain function pointer: the functions in the table may capture nothing and get all they
    // need from the editor passed in.
    void (*apply)(QTextEdit *edit);
};

// The positions belong to "plain BOLD red", where the selection runs from 6 to 14. Inserting
// exactly at 6 or 14 is the border case: the new text touches the selection and must not become
// part of it.
const Edit edits[] = {
    {"typed before it", Changes::nothing,
     [](QTextEdit *edit) { insertAt(edit, 0, QStringLiteral("new ")); }},
    {"typed at its start", Changes::nothing,
     [](QTextEdit *edit) { insertAt(edit, 6, QStringLiteral("new ")); }},
    {"typed at its end", Changes::nothing,
     [](QTextEdit *edit) { insertAt(edit, 14, QStringLiteral(" new")); }},
    {"new line at its end", Changes::nothing,
     [](QTextEdit *edit) { insertAt(edit, 14, QStringLiteral("\n")); }},
    {"deleted before it", Changes::nothing, [](QTextEdit *edit) { removeAt(edit, 0, 6); }},
    {"made plain", Changes::formatting, makePlain},
    {"deleted", Changes::text, [](QTextEdit *edit) { edit->textCursor().removeSelectedText(); }},
    {"typed over", Changes::text,
     [](QTextEdit *edit) { QTest::keyClicks(edit, QStringLiteral("typed")); }},
    {"document replaced", Changes::text,
     [](QTextEdit *edit) { edit->setPlainText(QStringLiteral("other")); }},
};

// The rows carry an index into the table and not the edit itself, since a test column can hold an
// int without further declarations. Each test looks the edit up again and applies it.
void addEditRows(std::initializer_list<Changes> changes)
{
    QTest::addColumn<int>("edit");
    // The loop must go by reference: the index below is the distance of this entry from the start
    // of the table, which a copy would not have.
    for (const Edit &edit : edits) {
        if (std::find(changes.begin(), changes.end(), edit.changes) != changes.end())
            QTest::newRow(edit.name) << int(&edit - edits);
    }
}

// Offers the selection as Qt does on every change of the selection under X11, for the primary
// selection.
class SelectionOffer : public TRichEdit
{
public:
    using TRichEdit::createMimeDataFromSelection;
};

// The caller owns the document returned. The default font is set before reading, and the reader's
// result is not looked at, so broken RTF gives whatever the reader left in the document.
QTextDocument *readRtf(const QByteArray &rtf, const QFont &defaultFont)
{
    auto *document = new QTextDocument;
    document->setDefaultFont(defaultFont);
    Rtf::read(rtf, document);
    return document;
}

} // namespace

void RichClipboardTest::init()
{
    f = std::make_unique<EditorFixture>();
    QGuiApplication::clipboard()->clear();
}

void RichClipboardTest::cleanup()
{
    QVERIFY2(f->desktop.unexpected.isEmpty(), qPrintable(f->desktop.unexpected.join(", ")));
    f.reset();
}

// The round trips need the real RTF reader; a build whose reader keeps RTF as text has not
// got it yet.
bool RichClipboardTest::hasRtfReader()
{
    // A reader that keeps RTF as text returns the braces and the control word too, so the
    // comparison with "x" fails.
    QTextDocument probe;
    Rtf::read("{\\rtf1 x}", &probe);
    return probe.toPlainText() == QStringLiteral("x");
}

QTextCharFormat RichClipboardTest::formatAt(int position) const
{
    QTextCursor cursor(f->edit()->document());
    // The position must lie inside the text. Setting a cursor beyond the end leaves it where it
    // was, at the start, and the wrong format would be read.
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

void RichClipboardTest::copyOffersTheSelectionAsRtf()
{
    fillFormatted(f->edit()->document());
    // The second number is a length: 8 characters from 6 on reach up to 14.
    f->edit()->setSelection(6, 8); // "BOLD red"
    f->form->Copy1Click();

    // The clipboard owns this object, so the pointer is good only until the clipboard changes.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat("text/rtf"));
    QCOMPARE(data->text(), QStringLiteral("BOLD red"));
    QVERIFY(data->html().contains(QStringLiteral("BOLD")));

    // Exactly the selection, formatted, on the document's default font.
    QCOMPARE(data->data("text/rtf"),
             rtfOf(f->edit()->textCursor().selection(), f->edit()->document()->defaultFont()));
    QVERIFY(Rtf::isRtf(data->data("text/rtf")));
}

void RichClipboardTest::copyKeepsWhatWasSelected_data()
{
    addEditRows({Changes::nothing, Changes::formatting, Changes::text});
}

// Another program pastes what was copied, however the document was edited since.
void RichClipboardTest::copyKeepsWhatWasSelected()
{
    fillFormatted(f->edit()->document());
    f->edit()->setSelection(6, 8); // "BOLD red"
    // The reference is taken before the edit, which may reformat or delete the selection.
    const Formats copied =
        formatsOf(f->edit()->textCursor().selection(), f->edit()->document()->defaultFont());
    f->form->Copy1Click();

    QFETCH(int, edit);
    // Edits of the formatting belong here too: after the document is made plain, the copy must
    // still be bold and red.
    edits[edit].apply(f->edit());

    const Formats offered = formatsOf(QGuiApplication::clipboard()->mimeData());
    QCOMPARE(offered.text, QStringLiteral("BOLD red"));
    QCOMPARE(offered.text, copied.text);
    QCOMPARE(offered.html, copied.html);
    QCOMPARE(offered.rtf, copied.rtf);
}

void RichClipboardTest::selectionOfferOutlastsEditsAroundIt_data()
{
    addEditRows({Changes::nothing});
}

void RichClipboardTest::selectionOfferOutlastsEditsAroundIt()
{
    SelectionOffer control;
    fillFormatted(control.document());
    control.setSelection(6, 8); // "BOLD red"
    const Formats selected =
        formatsOf(control.textCursor().selection(), control.document()->defaultFont());
    // The test owns this data. It still looks into the control's document, so it is declared after
    // the control and destroyed before it.
    std::unique_ptr<QMimeData> data(control.createMimeDataFromSelection());

    QFETCH(int, edit);
    edits[edit].apply(&control);

    // Proves that the edit took effect; had it done nothing, the comparisons below would pass
    // without testing anything.
    QVERIFY(control.toPlainText() != QStringLiteral("plain BOLD red"));
    const Formats offered = formatsOf(data.get());
    QCOMPARE(offered.text, QStringLiteral("BOLD red"));
    QCOMPARE(offered.html, selected.html);
    QCOMPARE(offered.rtf, selected.rtf);
}

void RichClipboardTest::selectionOfferEndsWithTheSelectedText_data()
{
    addEditRows({Changes::text});
}

// Once the selected text is gone, the offer holds nothing rather than text never selected.
void RichClipboardTest::selectionOfferEndsWithTheSelectedText()
{
    SelectionOffer control;
    fillFormatted(control.document());
    control.setSelection(6, 8);
    std::unique_ptr<QMimeData> data(control.createMimeDataFromSelection());
    // The offer has text before the edit, so finding it empty afterwards is the work of the edit.
    QVERIFY(data->hasText());

    QFETCH(int, edit);
    edits[edit].apply(&control);

    QVERIFY(!control.toPlainText().contains(QStringLiteral("BOLD red")));
    // The list of formats must be empty as well, so that a program asking what is on offer finds
    // nothing to request.
    QCOMPARE(data->formats(), QStringList());
    QCOMPARE(data->text(), QString());
    QCOMPARE(data->data("text/rtf"), QByteArray());
}

// The formats are made from the document when they are asked for, not on the selection change.
void RichClipboardTest::selectionOfferIsMadeWhenAskedFor()
{
    SelectionOffer control;
    fillFormatted(control.document());
    control.setSelection(6, 8);
    const QFont font = control.document()->defaultFont();
    // The first of two references, taken before and after the formatting is removed. Which one the
    // offer matches tells when it was made.
    const Formats bold = formatsOf(control.textCursor().selection(), font);
    std::unique_ptr<QMimeData> data(control.createMimeDataFromSelection());

    makePlain(&control);

    const Formats plain = formatsOf(control.textCursor().selection(), font);
    // If the two references were alike, a match with the plain one would not show that the formats
    // were made late.
    QVERIFY(plain.rtf != bold.rtf);
    QVERIFY(plain.html != bold.html);
    const Formats offered = formatsOf(data.get());
    QCOMPARE(offered.text, QStringLiteral("BOLD red"));
    QCOMPARE(offered.html, plain.html);
    QCOMPARE(offered.rtf, plain.rtf);
}

void RichClipboardTest::pasteTakesRtfFirst_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("text/rtf") << "text/rtf";
    QTest::newRow("application/rtf") << "application/rtf";
}

void RichClipboardTest::pasteTakesRtfFirst()
{
    QFETCH(QString, type);
    // Each format carries a text of its own, so the text that arrives shows which one was taken.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 from {\\b rtf}}";
    auto *data = new QMimeData;
    data->setData(type, rtf);
    data->setText(QStringLiteral("from plain text"));
    data->setHtml(QStringLiteral("<p>from html</p>"));
    // The clipboard takes over the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    f->edit()->setPlainText(QStringLiteral("[]"));
    // A length of 0 only places the cursor between the brackets. They must still stand on both
    // sides after the paste.
    f->edit()->setSelection(1, 0);
    f->edit()->setModified(false);
    QVERIFY(f->edit()->canPaste());
    f->form->Paste1Click();

    // What to expect comes from the reader itself, so the test also holds in a build whose reader
    // keeps RTF as text.
    std::unique_ptr<QTextDocument> expected(readRtf(rtf, f->edit()->document()->defaultFont()));
    QCOMPARE(f->edit()->toPlainText(), "[" + expected->toPlainText() + "]");
    QVERIFY(f->edit()->Modified());
    QCOMPARE(f->panel(2), QStringLiteral("Modified"));
}

void RichClipboardTest::pasteWithoutRtfTakesTheOthers()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("only text"));
    f->form->Paste1Click();
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("only text"));

    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>html</b>"));
    QGuiApplication::clipboard()->setMimeData(data);
    // Selects the first paste so that the second one replaces it instead of adding to it.
    f->edit()->SelectAll();
    f->form->Paste1Click();
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("html"));
    // The bold type shows that the HTML came in with its formatting and not just as text.
    QVERIFY(formatAt(0).font().bold());
}

void RichClipboardTest::pasteOfNothingChangesNothing_data()
{
    // The rows hold pointers, and the test hands each one to the clipboard, which then owns it.
    QTest::addColumn<QMimeData *>("data");
    // Right after log-in no program owns the clipboard: it offers data without formats.
    QTest::newRow("no formats") << new QMimeData;
    auto *emptyText = new QMimeData;
    emptyText->setText(QString());
    QTest::newRow("empty text") << emptyText;
    auto *emptyRtf = new QMimeData;
    emptyRtf->setData("text/rtf", QByteArray());
    QTest::newRow("empty rtf") << emptyRtf;
    auto *brokenRtf = new QMimeData;
    // Begins like RTF but never closes its group and holds no text, so there is nothing to insert.
    brokenRtf->setData("text/rtf", "{\\rtf1");
    QTest::newRow("rtf without text") << brokenRtf;
    auto *image = new QMimeData;
    // The clipboard is not empty here; it just has neither text nor RTF to offer.
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QTest::newRow("only a picture") << image;
}

void RichClipboardTest::pasteOfNothingChangesNothing()
{
    QFETCH(QMimeData *, data);
    QGuiApplication::clipboard()->setMimeData(data);
    f->type(QStringLiteral("kept"));
    f->edit()->setModified(false);
    f->form->RichChange();
    const QString modifiedPanel = f->panel(2);

    // Four ways to paste follow one another: the command, Ctrl+V, Shift+Insert and the middle
    // button, which under X11 pastes the primary selection. All act on the same text, so the
    // checks below catch a change by any one of them.
    f->form->Paste1Click();
    QTest::keyClick(f->edit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f->edit(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(f->edit()->viewport(), Qt::MiddleButton);

    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("kept"));
    QVERIFY(!f->edit()->Modified());
    QCOMPARE(f->panel(2), modifiedPanel);
}

void RichClipboardTest::formattingSurvivesCopyAndPaste()
{
    if (!hasRtfReader())
        QSKIP("this build has no RTF reader yet");
    fillFormatted(f->edit()->document());
    f->edit()->SelectAll();
    // The cut fills the clipboard and empties the editor, so whatever stands there later can only
    // come from the paste.
    f->form->Cut1Click();
    QVERIFY(f->edit()->toPlainText().isEmpty());
    // Only the RTF goes back, as when it comes from another program.
    auto *rtfOnly = new QMimeData;
    // The bytes are fetched before setMimeData replaces the object that holds them.
    rtfOnly->setData("text/rtf", QGuiApplication::clipboard()->mimeData()->data("text/rtf"));
    QGuiApplication::clipboard()->setMimeData(rtfOnly);
    f->form->Paste1Click();

    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("plain BOLD red"));
    // One character stands for each run: 0 for the plain text, 6 for "BOLD" and 11 for "red". The
    // plain and the red one also show that bold does not spread beyond its run.
    QVERIFY(!formatAt(0).font().bold());
    QVERIFY(formatAt(6).font().bold());
    QVERIFY(formatAt(6).font().italic());
    QCOMPARE(formatAt(6).font().pointSize(), 14);
    QCOMPARE(formatAt(6).font().families().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(formatAt(11).foreground().color(), QColor(255, 0, 0));
    QVERIFY(!formatAt(11).font().bold());
}

void RichClipboardTest::formattedTextFromAWordProcessor()
{
    if (!hasRtfReader())
        QSKIP("this build has no RTF reader yet");
    // RTF as a word processor puts it on the clipboard.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0\\adeflang1025\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif;}"
        "{\\f1\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
        "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}\n"
        "\\pard\\plain \\f1\\fs24 Caf\\'e9 {\\b\\f1\\fs24 bold}{\\f1\\fs24  and }"
        "{\\i\\cf2\\f1\\fs24 blue}\\par}";
    auto *data = new QMimeData;
    data->setData("text/rtf", rtf);
    // A different text, so that taking it in place of the RTF would show at once.
    data->setText(QStringLiteral("plain fallback"));
    QGuiApplication::clipboard()->setMimeData(data);
    f->form->Paste1Click();

    // Trimming drops the paragraph end that \par may leave behind.
    QCOMPARE(f->edit()->toPlainText().trimmed(), QString::fromUtf8("Caf\xc3\xa9 bold and blue"));
    // In "Café bold and blue" the é is one character, so "bold" starts at 5, "and" at 10 and
    // "blue" at 14.
    QVERIFY(formatAt(5).font().bold());
    QVERIFY(!formatAt(10).font().bold());
    QVERIFY(formatAt(14).font().italic());
    // The colour table counts from 0, and entry 0 is the empty one before the first semicolon, so
    // \cf2 means the blue.
    QCOMPARE(formatAt(14).foreground().color(), QColor(0, 0, 255));
    QCOMPARE(formatAt(0).font().families().value(0), QStringLiteral("Liberation Sans"));
    // \fs counts in half points, so \fs24 gives a size of 12.
    QCOMPARE(formatAt(0).font().pointSize(), 12);
}

QTEST_MAIN(RichClipboardTest)
#include "tst_richclipboard.moc"
