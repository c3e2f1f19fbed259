// The edit commands, printing, word wrap and the switch between rich and plain text.
#include "tform1.h"

#include "pageprinting.h"
#include "richedit.h"

#include <QPrinter>

void TForm1::Cut1Click()
{
    RichEdit1->CutToClipboard();
}

void TForm1::Copy1Click()
{
    RichEdit1->CopyToClipboard();
}

void TForm1::Paste1Click()
{
    RichEdit1->PasteFromClipboard();
}

void TForm1::SelectAll1Click()
{
    RichEdit1->SelectAll();
}

void TForm1::Delete1Click()
{
    RichEdit1->ClearSelection();
}

namespace
{

// The system's default printer; on a machine without one, a PDF file on the page that the
// converter's PDFs have, so that a document printed to a file or converted gives the same pages.
QPrinter *newPrinter()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        printer->setPageLayout(PagePrinting::pdfPageLayout());
        printer->setResolution(PagePrinting::pdfResolution);
    }
    return printer;
}

} // namespace

void TForm1::Print1Click()
{
    // The printer is set up on first use; later jobs keep what was chosen in the dialog.
    if (!Printer)
        Printer = newPrinter();
    Printer->setDocName(Doc->CurrentFile);
    if (!desktop().executePrintDialog(this, Printer))
        return;
    RichEdit1->Print(Doc->CurrentFile, Printer);
}

void TForm1::Wordwrap1Click()
{
    Wordwrap1->setChecked(!Wordwrap1->isChecked());
    RichEdit1->setWordWrap(Wordwrap1->isChecked());
}

void TForm1::TextFormat1Click()
{
    RichEdit1->PlainText = !RichEdit1->PlainText;
    RichChange();
}
