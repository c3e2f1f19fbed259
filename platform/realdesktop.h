/*
 * Implements Desktop with modal dialogs, so a call returns only once the user has closed the box,
 * and sends sounds to a player it owns.
 */
#pragma once

#include "desktop.h"
#include "sound.h"

// The desktop as the user sees it: Qt's dialogs and message boxes, libcanberra's sounds.
class RealDesktop : public Desktop
{
public:
    // Escape counts as Cancel.
    Answer askYesNoCancel(QWidget *parent, const QString &text) override;
    // Holds no value when the user cancels.
    std::optional<QString> getOpenFileName(QWidget *parent, const FileDialog &dialog) override;
    std::optional<QString> getSaveFileName(QWidget *parent, const FileDialog &dialog) override;
    bool executePrintDialog(QWidget *parent, QPrinter *printer) override;
    int showModal(QDialog *dialog) override;
    void showError(QWidget *parent, const QString &caption, const QString &text) override;
    void showInformation(QWidget *parent, const QString &caption, const QString &text) override;
    void playSound(const QString &alias, bool wait) override;
    void beep() override;

private:
    // When it cannot play the bell, beep() falls back to QApplication::beep().
    SoundPlayer m_sounds;
};
