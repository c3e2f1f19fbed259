#include "commandline.h"
#include "converter.h"
#include "filecontent.h"
#include "fonts.h"
#include "guard.h"
#include "localpath.h"
#include "tform1.h"
#include "windowfont.h"

#include <QApplication>
#include <QSessionManager>
#include <QThread>
#include <cstdio>

namespace
{

// Made absolute here, the names keep every byte; the window and the converter then take them
// as they are.
void makeAbsolute(CommandLine &line)
{
    if (!line.document.isEmpty())
        line.document = LocalPath::absolute(line.document);
    for (QString &file : line.files) {
        if (file != QLatin1String("-"))
            file = LocalPath::absolute(file);
    }
}

int runEditor(QApplication &app, const QString &document)
{
    TForm1 form;
    form.CommandLineDocument = document;
    // At log-off the close query decides whether the session may end.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager &m) {
        if (!m.allowsInteraction())
            return;
        bool allow = false;
        Guard::run([&] { allow = form.FormCloseQuery(); });
        m.release();
        if (!allow)
            m.cancel();
    });
    form.show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("inkbrook"));
    QCoreApplication::setApplicationVersion(QStringLiteral(INKBROOK_VERSION));
    // File names are bytes: read this way, one that is not UTF-8 still names its file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << LocalPath::fromBytes(QByteArray(argv[i]));
    CommandLine line = CommandLine::parse(arguments);
    if (line.action == CommandLine::Action::Exit) {
        std::fputs(qPrintable(line.message), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }
    makeAbsolute(line);
    if (line.action == CommandLine::Action::Edit && !line.document.isEmpty()) {
        // The document is read while the application and its window are being made. Qt takes
        // the first thread that asks for its QThread as its main thread: this one asks first.
        QThread::currentThread();
        FileReader::readAhead(line.document);
    }
    // A conversion needs no display, whatever display the environment names.
    if (line.action == CommandLine::Action::Convert)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    Fonts::installSubstitutions();
    QApplication::setFont(windowFont());
    if (line.action == CommandLine::Action::Convert) {
        QTextStream errors(stderr);
        return Converter::run(line.convertTo, line.outputFolder, line.files, line.toStandardOutput,
                              errors);
    }
    return runEditor(app, line.document);
}
