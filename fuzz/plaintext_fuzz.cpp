// Reads arbitrary bytes as a plain-text file into a document and writes the document back
// unedited: whatever the bytes, the file written must be the file read, as the converter reads
// it and as the editor does (long lines in pieces, short ones a few to a paragraph).
#include "documentcontent.h"
#include "filecontent.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "plaintext_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const LongLines longLines : {LongLines::Whole, LongLines::InPieces}) {
        QTextDocument doc;
        const TextFileFormat format =
            DocumentContent::read(&doc, FileContent::of(input), true, nullptr, longLines);
        const QByteArray written = DocumentContent::write(doc, true, format);
        if (written != input) {
            std::fprintf(stderr, "written back as %s\n", written.toHex(' ').constData());
            std::abort();
        }
    }
    return 0;
}
