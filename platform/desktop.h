#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QDialog;
class QPrinter;

// The desktop services that the windows use: questions, file and print dialogs, message
// boxes, event sounds and the bell. The program runs on the real implementation; tests
// install a scripted one, so no test ever waits on a real modal dialog.
class Desktop
{
public:
    enum class Answer { Yes, No, Cancel };

    struct FileDialog {
        QString title;
        QStringList filters; // "Label|pattern;pattern"
        QString defaultSuffix;
        QString initialFolder;
    };

    virtual ~Desktop() = default;

    // The "Confirm" box: question icon, Yes (default), No and Cancel; Esc answers Cancel.
    virtual Answer askYesNoCancel(QWidget *parent, const QString &text) = 0;
    // A file dialog; the chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> getOpenFileName(QWidget *parent, const FileDialog &dialog) = 0;
    virtual std::optional<QString> getSaveFileName(QWidget *parent, const FileDialog &dialog) = 0;
    // The print dialog; true when the user confirmed, with the printer set up: a printer, or
    // PDF output into a file that the user named.
    virtual bool executePrintDialog(QWidget *parent, QPrinter *printer) = 0;
    // A modal window of the program's own (the About window).
    virtual int showModal(QDialog *dialog) = 0;
    // Message boxes with one OK button.
    virtual void showError(QWidget *parent, const QString &caption, const QString &text) = 0;
    virtual void showInformation(QWidget *parent, const QString &caption, const QString &text) = 0;
    // An event sound by its alias ("SystemQuestion", ...); asynchronous unless told to wait.
    virtual void playSound(const QString &alias, bool wait) = 0;
    // The desktop bell.
    virtual void beep() = 0;
};

// The desktop the program talks to. Replaced by tests; the previous one is returned.
Desktop &desktop();
Desktop *setDesktop(Desktop *replacement);
