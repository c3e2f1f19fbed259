// The status bar's indicators: format, insert/overwrite, modified mark and line count.
#include "tform1.h"

#include "globals.h"
#include "richedit.h"
#include "statusbar.h"

namespace
{
constexpr int InsertKey = 45;
}

void TForm1::RichChange()
{
    StatusBar1->setPanelText(2, RichEdit1->Modified() ? QStringLiteral("Modified")
                                                      : QStringLiteral(" "));
    StatusBar1->setPanelText(0, RichEdit1->PlainText ? QStringLiteral("Plain")
                                                     : QStringLiteral("Rich"));
}

void TForm1::RichEdit1KeyDown(int key)
{
    if (key == InsertKey)
        InsertMode = !InsertMode;
    StatusBar1->setPanelText(1,
                             InsertMode ? QStringLiteral("Insert") : QStringLiteral("Overwrite"));
}

void TForm1::RichEdit1KeyPress()
{
    StatusBar1->setPanelText(3, QStringLiteral("Lines: %1").arg(RichEdit1->Lines.Count()));
}
