// Printing the document through the print command, to a PDF file chosen in the dialog.
#include "converter.h"
#include "document.h"
#include "editorfixture.h"
#include "pdftools.h"
#include "realdialogs.h"
#include "richedit.h"
#include "windowfont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

// Prints documents from the editor into a PDF in the fixture's folder and reads its pages, text
// and title back. Before each test the form gets a printer with known paper and margins, and the
// document a known font. From these linesPerPage works out how many lines fit, so the expected
// page counts hold whatever the font's exact height. The print helper queues a yes for the dialog,
// runs the command and returns the file. Two later tests leave this path: one prints without a
// printer object and compares with the converter, the other answers Qt's real print dialog.
class PrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesFollowThePrintableArea_data();
    void pagesFollowThePrintableArea();
    void longParagraphsWrapAtThePageWidth();
    void jobIsTitledWithTheFile();
    void printingChangesNothingElse();
    void cancelPrintsNothing();
    void failedJobIsReported();
    void withoutAPrinterPagesAreThoseOfTheConverter();
    void printDialogPrintsToAPdfFileTheUserNames();

private:
    QByteArray print();
    int linesPerPage() const;

    std::unique_ptr<EditorFixture> f;
    QString pdfPath;
    // The document is set in this font and linesPerPage measures the same one; with two different
    // fonts the page counts would not fit.
    const QFont font{QStringLiteral("DejaVu Sans"), 12};
};

namespace
{

int pageCount(const QByteArray &pdf)
{
    // Matches the object of each page, while (?!s) leaves out /Pages, the nodes of the page tree.
    // Latin-1 has a character for every byte, so compressed data in the file cannot make the
    // decoding fail.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Counts from 1. A count of 0 gives an empty list, which joins to the empty document of the first
// row.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << QStringLiteral("line %1").arg(line);
    return lines;
}

} // namespace

void PrintingTest::init()
{
    f = std::make_unique<EditorFixture>();
    pdfPath = f->path(QStringLiteral("printed.pdf"));
    f->desktop.printToFile = pdfPath;
    f->form->Printer = new QPrinter(QPrinter::HighResolution);
    f->form->Printer->setPageSize(QPageSize(QPageSize::A4));
    // Ten millimetres off each side of A4, which is 210 by 297, leave 190 by 277 millimetres to
    // print on.
    f->form->Printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    f->edit()->document()->setDefaultFont(font);
}

void PrintingTest::cleanup()
{
    QVERIFY2(f->desktop.unexpected.isEmpty(), qPrintable(f->desktop.unexpected.join(", ")));
    f.reset();
}

// The answer has to be queued before the command runs, one for each job. Every job goes to the
// same path, so the bytes returned are those of the latest one.
QByteArray PrintingTest::print()
{
    f->desktop.printAnswers << true;
    f->form->Print1Click();
    return f->readFile(pdfPath);
}

// How many lines of the test font fit on the printable area, from the font's own metrics.
int PrintingTest::linesPerPage() const
{
    const QPrinter *printer = f->form->Printer;
    const qreal height = printer->pageRect(QPrinter::DevicePixel).height();
    // The metrics are made for the printer, so the line height is in the same device pixels as the
    // page height; metrics of the screen would not match. Cutting to int drops a line that fits
    // only in part: room for 46.8 lines gives 46.
    return int(height / QFontMetricsF(font, printer).lineSpacing());
}

void PrintingTest::pagesFollowThePrintableArea_data()
{
    // How many lines fill a page is known only at run time, so the rows count in pages. With 50
    // lines to a page, 3 and 1 make 151 lines on four pages.
    QTest::addColumn<int>("pagesOfLines"); // whole pages of lines
    QTest::addColumn<int>("moreLines");
    QTest::addColumn<int>("pages");

    QTest::newRow("empty document: one blank page") << 0 << 0 << 1;
    QTest::newRow("one line") << 0 << 1 << 1;
    QTest::newRow("a full page") << 1 << 0 << 1;
    QTest::newRow("one line more than a page") << 1 << 1 << 2;
    QTest::newRow("three pages and a line") << 3 << 1 << 4;
}

void PrintingTest::pagesFollowThePrintableArea()
{
    QFETCH(int, pagesOfLines);
    QFETCH(int, moreLines);
    QFETCH(int, pages);
    const int lines = pagesOfLines * linesPerPage() + moreLines;
    QVERIFY(linesPerPage() > 40); // no margin of the document's own on the page
    f->edit()->setPlainText(numberedLines(lines).join(QLatin1Char('\n')));

    const QByteArray pdf = print();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pageCount(pdf), pages);
    QCOMPARE(PdfTools::pageCount(pdfPath), pages);
    const QString text = PdfTools::text(pdfPath);
    for (int line = 1; line <= lines; ++line)
        QVERIFY2(text.count(QStringLiteral("line %1\n").arg(line)) == 1, qPrintable(text));
}

void PrintingTest::longParagraphsWrapAtThePageWidth()
{
    // One paragraph, far wider than the page: it is printed on as many lines as it takes.
    const QString paragraph = numberedLines(2 * linesPerPage() * 10).join(QLatin1Char(' '));
    // With 50 lines to a page this joins 1000 numbered pieces by spaces, without a single line
    // break.
    f->edit()->setPlainText(paragraph);
    // Wrapping is off in the editor, so the breaks on paper must come from the printing.
    QVERIFY(!f->edit()->WordWrap());
    QVERIFY(pageCount(print()) >= 2);
}

void PrintingTest::jobIsTitledWithTheFile()
{
    QCOMPARE(f->form->Doc->CurrentFile, QStringLiteral("Untitled"));
    QByteArray pdf = print();
    QCOMPARE(f->form->Printer->docName(), QStringLiteral("Untitled"));
    // The title is UTF-16 with the high byte first, after the mark fe ff. The length is given
    // because a plain literal would end at the first zero byte: 8 bytes up to the bracket, 2 for
    // the mark and 16 for the eight letters make 26, just short of the closing bracket.
    QVERIFY(pdf.contains(QByteArray("/Title (\xfe\xff\0U\0n\0t\0i\0t\0l\0e\0d)", 26)));

    const QString file = f->writeFile(QStringLiteral("report.txt"), "quarterly report");
    f->form->OpenFile(file);
    pdf = print();
    QCOMPARE(f->form->Printer->docName(), file);
    const QString utf16Title = QChar(0xfeff) + file;
    QByteArray title;
    // The high byte goes first, as above: the letter "r", 0x0072, becomes 00 72.
    for (QChar c : utf16Title)
        title.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    QVERIFY(pdf.contains("/Title (" + title + ")"));
}

void PrintingTest::printingChangesNothingElse()
{
    f->type(QStringLiteral("typed text"));
    QTextCursor cursor = f->edit()->textCursor();
    // Typing left the cursor at 10. A place inside the text shows whether printing moves it.
    cursor.setPosition(2);
    f->edit()->setTextCursor(cursor);
    QStringList panels;
    for (int i = 0; i < 4; ++i)
        panels << f->panel(i);
    // Makes sure the panel shows something that printing could clear; a blank one would make the
    // comparison below worthless.
    QCOMPARE(panels.at(2), QStringLiteral("Modified"));

    QCOMPARE(pageCount(print()), 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f->panel(i), panels.at(i));
    QVERIFY(f->edit()->Modified());
    QCOMPARE(f->edit()->toPlainText(), QStringLiteral("typed text"));
    QCOMPARE(f->edit()->textCursor().position(), 2);
    QCOMPARE(f->form->windowTitle(), QStringLiteral("Inkbrook by Tamsweld - Untitled"));
}

void PrintingTest::cancelPrintsNothing()
{
    f->edit()->setPlainText(QStringLiteral("not printed"));
    // The answer false stands for a cancelled dialog.
    f->desktop.printAnswers << false;
    f->form->Print1Click();
    QCOMPARE(f->desktop.dialogs, QStringList{"print"});
    QVERIFY(!QFileInfo::exists(pdfPath));
    QVERIFY(f->desktop.errors.isEmpty());
}

void PrintingTest::failedJobIsReported()
{
    // The toolbar button runs the command under the central error handler.
    f->desktop.printToFile = f->path(QStringLiteral("no/such/folder/x.pdf"));
    // The dialog is accepted, so the job really starts and then fails, because the folder for its
    // file does not exist.
    f->desktop.printAnswers << true;
    f->form->PrintButton->click();
    QCOMPARE(f->desktop.errors.size(), 1);
    QVERIFY(f->desktop.errors.constFirst().endsWith(QStringLiteral("|Cannot print.")));
}

void PrintingTest::withoutAPrinterPagesAreThoseOfTheConverter()
{
    // A printer on the machine would set the paper size, and the comparison with the converter
    // would depend on it.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a printer, whose paper the first print job takes");
    delete f->form->Printer;
    // The pointer is cleared along with the delete, so the print command finds no printer instead
    // of a dangling one.
    f->form->Printer = nullptr;
    // This replaces the test font set in init: lines and pages can agree only if both sides lay
    // the text out in the same font.
    f->edit()->document()->setDefaultFont(windowFont());
    const QString file = f->writeFile(QStringLiteral("long.txt"),
                                      numberedLines(150).join(QLatin1Char('\n')).toUtf8());
    f->form->OpenFile(file);
    print();
    QString errors;
    QTextStream stream(&errors);
    QCOMPARE(Converter::run(QStringLiteral("pdf"), f->path(QStringLiteral("out")), {file}, false,
                            stream),
             0);
    // The converter names its result after the source, so long.txt becomes long.pdf in the folder
    // given.
    const QString converted = f->path(QStringLiteral("out/long.pdf"));

    // With more than one page, the comparisons also cover where the pages break.
    QVERIFY(PdfTools::pageCount(pdfPath) > 1);
    for (const QString &key :
         {QStringLiteral("Pages"), QStringLiteral("Page size"), QStringLiteral("Title")})
        QCOMPARE(PdfTools::info(converted, key), PdfTools::info(pdfPath, key));
    QCOMPARE(PdfTools::text(converted), PdfTools::text(pdfPath));
}

// The real print dialog, answered as a user without a printer would: "Print to File (PDF)"
// and a file name.
void PrintingTest::printDialogPrintsToAPdfFileTheUserNames()
{
    RealDialogs real;
    const QString file = f->writeFile(QStringLiteral("minutes.rtf"),
                                      "{\\rtf1\\ansi Minutes of the {\\b meeting}\\par}");
    f->form->OpenFile(file);
    QString printers;
    // Set up before the command, because Print1Click does not return until the modal dialog is
    // closed; this function runs inside that call.
    onNextModal<QPrintDialog>(f->form.get(), [&](QPrintDialog *dialog) {
        auto *printerList = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        // If the dialog lacks one of these parts it is closed, so the test goes on and fails at
        // the empty list of printers instead of waiting forever.
        if (!printerList || !fileName || !buttons)
            return dialog->reject();
        for (int i = 0; i < printerList->count(); ++i)
            printers += printerList->itemText(i) + QLatin1Char('|');
        // The PDF entry is the last one, after any real printers. The names are collected so that
        // the check below can confirm this and show them if it fails.
        printerList->setCurrentIndex(printerList->count() - 1);
        fileName->setText(pdfPath);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    f->form->Print1Click();

    QVERIFY2(printers.endsWith(QStringLiteral("Print to File (PDF)|")), qPrintable(printers));
    QCOMPARE(PdfTools::pageCount(pdfPath), 1);
    // The form feed marks the end of the single page.
    QCOMPARE(PdfTools::text(pdfPath), QStringLiteral("Minutes of the meeting\n\n\f"));
    QCOMPARE(PdfTools::info(pdfPath, QStringLiteral("Title")), file);
}

QTEST_MAIN(PrintingTest)
#include "tst_printing.moc"
