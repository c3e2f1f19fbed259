#pragma once

#include "scripteddesktop.h"
#include "tform1.h"

#include <QTemporaryDir>
#include <memory>

class TRichEdit;

// A shown editor window on the scripted desktop, with a scratch folder for files.
class EditorFixture
{
public:
    explicit EditorFixture(const QString &commandLineDocument = QString());
    ~EditorFixture();

    ScriptedDesktop desktop;
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;

    TRichEdit *edit() const;
    QString panel(int index) const;
    // Types into the document control through real key events.
    void type(const QString &text);
    // A path in the scratch folder, and a file written there.
    QString path(const QString &name) const;
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &path) const;
};
