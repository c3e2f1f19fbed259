#include "realdesktop.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace
{

Desktop *current = nullptr;

// "Label|*.a;*.b" becomes "Label (*.a *.b)", the form Qt's file dialog reads.
QStringList qtFilters(const QStringList &filters)
{
    QStringList result;
    for (const QString &filter : filters) {
        const QString label = filter.section(QLatin1Char('|'), 0, 0);
        const QString patterns =
            filter.section(QLatin1Char('|'), 1).replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(label, patterns);
    }
    return result;
}

std::optional<QString> runFileDialog(QWidget *parent, const Desktop::FileDialog &settings,
                                     QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, settings.title, settings.initialFolder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilters(qtFilters(settings.filters));
    dialog.setDefaultSuffix(settings.defaultSuffix);
    // The labels already show their patterns. Choosing an existing file to save onto makes
    // the dialog ask whether to replace it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

Desktop &desktop()
{
    if (!current)
        current = new RealDesktop;
    return *current;
}

Desktop *setDesktop(Desktop *replacement)
{
    Desktop *previous = current;
    current = replacement;
    return previous;
}

Desktop::Answer RealDesktop::askYesNoCancel(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                    parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

std::optional<QString> RealDesktop::getOpenFileName(QWidget *parent, const FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> RealDesktop::getSaveFileName(QWidget *parent, const FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

bool RealDesktop::executePrintDialog(QWidget *parent, QPrinter *printer)
{
    // The dialog proposes the PDF file's name from the job's title, which it takes for a bare
    // name: given a full path, it would put that path under the current folder.
    const QString title = printer->docName();
    printer->setDocName(QFileInfo(title).fileName());
    QPrintDialog dialog(printer, parent);
    printer->setDocName(title);
    // No page range and no selection: the whole document is printed, on a printer or, where
    // there is none, into a PDF file.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

int RealDesktop::showModal(QDialog *dialog)
{
    return dialog->exec();
}

void RealDesktop::showError(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void RealDesktop::showInformation(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void RealDesktop::playSound(const QString &alias, bool wait)
{
    m_sounds.play(SoundPlayer::eventIdForAlias(alias), wait);
}

void RealDesktop::beep()
{
    if (!m_sounds.play(QStringLiteral("bell"), false))
        QApplication::beep();
}
