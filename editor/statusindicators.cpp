// The status bar's indicators: format, insert/overwrite, modified mark and line count.
#include "tform1.h"

#include "richedit.h"
#include "statusbar.h"

void TForm1::RichChange()
{
    StatusBar1->setPanelText(2, RichEdit1->Modified() ? QStringLiteral("Modified")
                                                      : QStringLiteral(" "));
    StatusBar1->setPanelText(0, RichEdit1->PlainText ? QStringLiteral("Plain")
                                                     : QStringLiteral("Rich"));
}

void TForm1::RichEdit1KeyDown(int)
{
    // The control has already switched between insert and overwrite on an Insert key.
    StatusBar1->setPanelText(1, RichEdit1->InsertMode() ? QStringLiteral("Insert")
                                                        : QStringLiteral("Overwrite"));
}

void TForm1::RichEdit1KeyPress()
{
    StatusBar1->setPanelText(3, QStringLiteral("Lines: %1").arg(RichEdit1->Lines.Count()));
}
