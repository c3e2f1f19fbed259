// Feeds arbitrary bytes to the RTF reader, writes what it read and reads that again. No step
// may crash, hang or leak, whatever the input, and the second read must give the document of
// the first: the same paragraphs with the same text (pictures as their placeholder character)
// and the same runs of character properties, as the RTF suites describe them.
#include "describe.h"
#include "rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace
{

// What a read keeps of a document that a write must not change.
QString essentials(const QTextDocument &doc)
{
    return blockTexts(doc) + QStringLiteral("\n--- runs ---\n") + describeRuns(doc);
}

void failWhenDifferent(const QString &first, const QString &second, const QByteArray &written)
{
    if (first == second)
        return;
    fprintf(stderr,
            "The document read back differs.\n--- first read ---\n%s\n--- second read "
            "---\n%s\n--- written ---\n%s\n",
            qPrintable(first), qPrintable(second), written.constData());
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    // Every input is taken as RTF, so that the fuzzer need not find the header first.
    const QByteArray input =
        QByteArray("{\\rtf1 ") + QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    Rtf::read(input, &doc);
    const QByteArray written = Rtf::write(doc);
    QTextDocument again;
    Rtf::read(written, &again);
    failWhenDifferent(essentials(doc), essentials(again), written);
    return 0;
}
