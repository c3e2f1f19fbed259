// The document file commands: New, Open, Save, Save As, and the unsaved-changes question.
#include "tform1.h"

#include "filenames.h"
#include "globals.h"
#include "richedit.h"
#include "statusbar.h"

#include <QFileInfo>

namespace {

const QStringList openFilters = {
    QStringLiteral("All Formats (*.rtf;*.log;*.txt)|*.rtf;*.log;*.txt"),
    QStringLiteral("Rich Text Format (*.rtf)|*.rtf"),
    QStringLiteral("Log Files (*.log)|*.log"),
    QStringLiteral("Plain Text (*.txt)|*.txt"),
    QStringLiteral("All Files|*"),
};

const QStringList saveFilters = {
    QStringLiteral("Rich Text Format|*.rtf"),
    QStringLiteral("Log Files|*.log"),
    QStringLiteral("Plain Text|*.txt"),
    QStringLiteral("All Files|*"),
};

} // namespace

QString TForm1::saveChangesQuestion() const
{
    return QStringLiteral("Save changes to ") + FileNames::namePart(CurrentFile) +
           QStringLiteral(" ?");
}

Desktop::Answer TForm1::askToSave(const QString &question)
{
    desktop().playSound(QStringLiteral("SystemQuestion"), false);
    return desktop().askYesNoCancel(this, question);
}

void TForm1::setTitle()
{
    setWindowTitle(TitlePrefix + FileNames::namePart(CurrentFile));
}

void TForm1::setInitialFolders(const QString &folder)
{
    OpenDialog1.initialFolder = folder;
    SaveDialog1.initialFolder = OpenDialog1.initialFolder;
}

void TForm1::setFormatFromName(const QString &fileName)
{
    RichEdit1->PlainText = !FileNames::isRichText(fileName);
}

std::optional<QString> TForm1::runSaveDialog()
{
    SaveDialog1.title = QStringLiteral("Save As");
    SaveDialog1.filters = saveFilters;
    SaveDialog1.defaultSuffix = QStringLiteral("rtf");
    return desktop().getSaveFileName(this, SaveDialog1);
}

// Reads the document from CurrentFile in the format its name gives, and shows it as loaded.
void TForm1::loadCurrentFile()
{
    setFormatFromName(CurrentFile);
    RichEdit1->Lines.LoadFromFile(CurrentFile);
    setTitle();
    StatusBar1->setPanelText(3, QStringLiteral("Lines: %1").arg(RichEdit1->Lines.Count()));
    StatusBar1->setPanelText(2, QString());
    RichEdit1->setModified(false);
}

// Writes the document to its file, or to a file chosen in the save dialog, whose name and
// format the document then adopts. False when the dialog was cancelled.
bool TForm1::saveDocument()
{
    if (CurrentFile != Untitled) {
        RichEdit1->Lines.SaveToFile(CurrentFile);
        return true;
    }
    const std::optional<QString> chosen = runSaveDialog();
    if (!chosen)
        return false;
    setFormatFromName(*chosen);
    RichEdit1->Lines.SaveToFile(*chosen);
    CurrentFile = *chosen;
    setTitle();
    return true;
}

bool TForm1::ModifiedSave()
{
    if (!RichEdit1->Modified())
        return true;
    const Desktop::Answer answer = askToSave(saveChangesQuestion());
    if (answer == Desktop::Answer::Cancel)
        return false;
    if (answer == Desktop::Answer::Yes && !saveDocument())
        return false; // without a file to save to, the document is neither saved nor discarded
    return true;
}

void TForm1::New1Click()
{
    if (!ModifiedSave())
        return;
    RichEdit1->Lines.Clear();
    StatusBar1->setPanelText(2, QString());
    CurrentFile = Untitled;
    setTitle();
}

void TForm1::Open1Click()
{
    if (ModifiedSave()) {
        OpenDialog1.title = QStringLiteral("Open");
        OpenDialog1.filters = openFilters;
        OpenDialog1.defaultSuffix = QStringLiteral("rtf");
        if (const std::optional<QString> chosen = desktop().getOpenFileName(this, OpenDialog1)) {
            CurrentFile = QFileInfo(*chosen).absoluteFilePath();
            loadCurrentFile();
            setInitialFolders(FileNames::folderPart(CurrentFile));
        }
    }
    RichChange();
}

void TForm1::OpenFile(const QString &path)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    setInitialFolders(FileNames::folderPart(fullPath));
    CurrentFile = fullPath;
    loadCurrentFile();
    RichChange();
}

void TForm1::Save1Click()
{
    if (CurrentFile != Untitled) {
        RichEdit1->Lines.SaveToFile(CurrentFile);
    } else {
        const std::optional<QString> chosen = runSaveDialog();
        // A cancelled dialog saved nothing: the document keeps its unsaved changes.
        if (!chosen)
            return;
        setFormatFromName(*chosen);
        CurrentFile = *chosen;
        RichEdit1->Lines.SaveToFile(CurrentFile);
        setTitle();
    }
    RichEdit1->setModified(false);
    RichChange();
}

void TForm1::SaveAs1Click()
{
    const std::optional<QString> chosen = runSaveDialog();
    if (!chosen)
        return; // nothing saved: the unsaved changes stay marked
    setFormatFromName(*chosen);
    CurrentFile = *chosen;
    RichEdit1->Lines.SaveToFile(CurrentFile);
    setTitle();
    setInitialFolders(FileNames::folderPart(CurrentFile));
    RichEdit1->setModified(false);
    RichChange();
}
