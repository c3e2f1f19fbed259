// The document file commands: New, Open, Save, Save As, and the unsaved-changes question.
#include "tform1.h"

#include "filenames.h"
#include "filestamp.h"
#include "globals.h"
#include "localpath.h"
#include "richedit.h"
#include "statusbar.h"

#include <QFileInfo>

namespace
{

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

// The name of the document's file as the title and the questions show it.
QString shownName()
{
    return LocalPath::readable(FileNames::namePart(CurrentFile));
}

} // namespace

QString TForm1::saveChangesQuestion() const
{
    return QStringLiteral("Save changes to ") + shownName() + QStringLiteral(" ?");
}

Desktop::Answer TForm1::ask(const QString &question)
{
    desktop().playSound(QStringLiteral("SystemQuestion"), false);
    return desktop().askYesNoCancel(this, question);
}

void TForm1::setTitle()
{
    setWindowTitle(TitlePrefix + shownName());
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
    // Taken before the read, so that a change made while the file is read shows at the save.
    m_fileStamp = FileStamp::of(CurrentFile);
    RichEdit1->Lines.LoadFromFile(CurrentFile);
    setTitle();
    StatusBar1->setPanelText(3, QStringLiteral("Lines: %1").arg(RichEdit1->Lines.Count()));
    StatusBar1->setPanelText(2, QString());
    RichEdit1->setModified(false);
}

// Writes the document to the file. The file as it is before the write is what the user agreed
// to replace, should the write fail; once written, the file as written is what later saves
// compare with.
void TForm1::saveTo(const QString &fileName)
{
    m_fileStamp = FileStamp::of(fileName);
    RichEdit1->Lines.SaveToFile(fileName);
    m_fileStamp = FileStamp::of(fileName);
}

bool TForm1::agreesToReplaceChangedFile()
{
    return ask(shownName() +
               QStringLiteral(" has been changed by another program since it was opened. "
                              "Replace it?")) == Desktop::Answer::Yes;
}

// Writes the document to its own file. When another program has written or removed that file
// since the document was loaded or saved, the user decides first whether to replace it; false
// when the user chose to keep it.
bool TForm1::saveToCurrentFile()
{
    if (FileStamp::of(CurrentFile) != m_fileStamp && !agreesToReplaceChangedFile())
        return false;
    saveTo(CurrentFile);
    return true;
}

// Writes the document to its file, or to a file chosen in the save dialog, whose name and
// format the document then adopts. False when nothing was written because the dialog was
// cancelled or the user kept a file that another program changed.
bool TForm1::saveDocument()
{
    if (CurrentFile != Untitled)
        return saveToCurrentFile();
    const std::optional<QString> chosen = runSaveDialog();
    if (!chosen)
        return false;
    setFormatFromName(*chosen);
    saveTo(*chosen);
    CurrentFile = *chosen;
    setTitle();
    return true;
}

bool TForm1::ModifiedSave()
{
    if (!RichEdit1->Modified())
        return true;
    const Desktop::Answer answer = ask(saveChangesQuestion());
    if (answer == Desktop::Answer::Cancel)
        return false;
    if (answer == Desktop::Answer::Yes && !saveDocument())
        return false; // when nothing was saved, the document is neither saved nor discarded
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
        if (!saveToCurrentFile())
            return; // the other program's file stays, and the changes stay unsaved
    } else {
        const std::optional<QString> chosen = runSaveDialog();
        // A cancelled dialog saved nothing: the document keeps its unsaved changes.
        if (!chosen)
            return;
        setFormatFromName(*chosen);
        CurrentFile = *chosen;
        saveTo(CurrentFile);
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
    saveTo(CurrentFile);
    setTitle();
    setInitialFolders(FileNames::folderPart(CurrentFile));
    RichEdit1->setModified(false);
    RichChange();
}
