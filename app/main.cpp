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
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A large document takes hundreds of MiB, and in the kernel's small pages each 4 KiB of it is
// handed over on its own: that cost a quarter of a large log's load. glibc asks for huge pages
// when its tunable says so, which it reads only as a program starts; so the program starts
// itself again, once, with the tunable added, unless it is there already (a user's own setting
// of it stands). Measured: a 14 MB log loads in 0.73 of the time, a 64 MB one in 0.85, for 4 to
// 6 MiB more; starting again costs some 25 ms, so it is done for files of 4 MiB and more only.
// Should the start fail, the program goes on as it is.
void startWithHugePages(char *argv[])
{
    const char *tunable = "glibc.malloc.hugetlb";
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, tunable))
        return;
    std::string value = std::string(tunable) + "=1";
    if (tunables && *tunables)
        value = std::string(tunables) + ':' + value;
    if (::setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0)
        ::execv("/proc/self/exe", argv);
}

// Loading a large file makes and lets go of buffers of a few hundred KiB to some MiB (the parts
// it inserts, the tables of line ends). Once one such buffer is freed, glibc raises its threshold
// for giving a buffer pages of its own and takes later ones from the heap, where they stay with
// the program when freed: 9 MiB of the 101 MiB that a 14 MB log took. With the threshold fixed,
// each buffer of 256 KiB or more has pages of its own, handed back as it goes. Measured: no slower.
void handBackLargeBuffers()
{
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
}

// Whether the files the program is to read come to 4 MiB or more.
bool largeInput(const CommandLine &line)
{
    qint64 size = 0;
    for (const QString &file : line.files + QStringList(line.document)) {
        struct stat status;
        if (!file.isEmpty() && ::stat(LocalPath::toBytes(file).constData(), &status) == 0)
            size += status.st_size;
    }
    return size >= (qint64(4) << 20);
}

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
    // Desktops find the window's entry, and so its icon and name, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("inkbrook"));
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
    if (largeInput(line))
        startWithHugePages(argv);
    if (line.action == CommandLine::Action::Edit)
        handBackLargeBuffers();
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
