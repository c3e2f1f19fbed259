#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: the editor with an optional document, a conversion, or
// only a message (help, version, a mistake).
struct CommandLine {
    enum class Action { Edit, Convert, Exit };

    Action action = Action::Edit;
    QString document;              // for Edit: the document to open, or empty
    QString convertTo;             // for Convert: "rtf", "txt", "html", "pdf" or "odt"
    QString outputFolder;          // for Convert
    QStringList files;             // for Convert; "-" is standard input
    bool toStandardOutput = false; // for Convert
    QString message;               // for Exit: what to print
    int exitCode = 0;              // for Exit

    static CommandLine parse(const QStringList &arguments);
};

// The document argument as given, or without its double quotes when only that names a file
// (a quoted path handed on by a launcher that did not remove them).
QString documentArgument(const QString &raw);
