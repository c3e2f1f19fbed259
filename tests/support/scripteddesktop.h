#pragma once

#include "desktop.h"

#include <QList>
#include <QStringList>
#include <functional>

// A desktop for tests: questions and dialogs take answers queued beforehand, and everything
// shown or played is recorded. A dialog with no queued answer is recorded in `unexpected`
// and cancelled, so a test fails instead of hanging; the desktop fails the running test when
// it goes with anything left in `unexpected`.
class ScriptedDesktop : public Desktop
{
public:
    ScriptedDesktop();
    ~ScriptedDesktop() override;

    QList<Answer> answers;
    QList<std::optional<QString>> openNames;
    QList<std::optional<QString>> saveNames;
    QList<bool> printAnswers;
    // When set, a confirmed print dialog has chosen "Print to File (PDF)" with this file name.
    QString printToFile;
    // Runs a modal window of the program; by default it is shown and closed at once.
    std::function<int(QDialog *)> modal;

    QStringList questions;
    QStringList errors;       // "caption|text"
    QStringList informations; // "caption|text"
    QStringList sounds;       // alias, with " (wait)" when played synchronously
    QStringList dialogs;      // "open", "save", "print" and the windows shown modally
    QList<FileDialog> fileDialogs;
    int beeps = 0;
    QStringList unexpected;

    Answer askYesNoCancel(QWidget *parent, const QString &text) override;
    std::optional<QString> getOpenFileName(QWidget *parent, const FileDialog &dialog) override;
    std::optional<QString> getSaveFileName(QWidget *parent, const FileDialog &dialog) override;
    bool executePrintDialog(QWidget *parent, QPrinter *printer) override;
    int showModal(QDialog *dialog) override;
    void showError(QWidget *parent, const QString &caption, const QString &text) override;
    void showInformation(QWidget *parent, const QString &caption, const QString &text) override;
    void playSound(const QString &alias, bool wait) override;
    void beep() override;

private:
    Desktop *m_previous;
};
