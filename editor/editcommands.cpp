// The edit commands, printing, word wrap and the switch between rich and plain text.
#include "tform1.h"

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

void TForm1::Print1Click()
{
    // The printer is set up on first use; later jobs keep what was chosen in the dialog.
    if (!Printer)
        Printer = new QPrinter(QPrinter::HighResolution);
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
