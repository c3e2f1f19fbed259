// Exit and the close query: the last chance to save a modified document.
#include "tform1.h"

#include "richedit.h"

// The Yes answer of the closing questions. False when nothing was saved, because the save
// dialog was cancelled or the user kept a file that another program changed: the window must
// then stay open with the document.
bool TForm1::saveBeforeClose()
{
    if (!saveDocument())
        return false;
    // Saved: the close query that follows has nothing left to ask.
    RichEdit1->setModified(false);
    return true;
}

void TForm1::Exit1Click()
{
    if (!RichEdit1->Modified()) {
        close();
        return;
    }
    const Desktop::Answer answer = ask(saveChangesQuestion());
    if (answer == Desktop::Answer::Cancel)
        return;
    if (answer == Desktop::Answer::No)
        RichEdit1->Lines.Clear();
    else if (!saveBeforeClose())
        return;
    close();
}

bool TForm1::FormCloseQuery()
{
    if (!RichEdit1->Modified())
        return true;
    switch (ask(QStringLiteral("Save changes ?"))) {
    case Desktop::Answer::No:
        RichEdit1->Lines.Clear();
        return true;
    case Desktop::Answer::Yes:
        return saveBeforeClose();
    case Desktop::Answer::Cancel:
        break;
    }
    return false;
}
