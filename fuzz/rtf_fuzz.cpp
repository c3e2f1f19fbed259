// Feeds arbitrary bytes to the RTF reader, types a word at the end of what it read, writes
// that and reads it again. No step may crash, hang or leak, whatever the input, and the round
// trip must be a fixed point after the first write: the second read gives the paragraphs of
// the first with the same text (pictures as their placeholder character), the same runs of
// character properties and the same paragraph properties, as the RTF suites describe them, and
// writing it gives the same bytes again. The typed word shows up whatever the file left open.
#include "describe.h"
#include "rtf.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace
{

// What a read keeps of a document that a write must not change.
QByteArray essentials(const QTextDocument &doc)
{
    return (blockTexts(doc) + QStringLiteral("\n--- runs ---\n") + describeRuns(doc) +
            QStringLiteral("\n--- paragraphs ---\n") + describeBlocks(doc))
        .toUtf8();
}

void failWhenDifferent(const char *what, const QByteArray &first, const QByteArray &second)
{
    if (first == second)
        return;
    fprintf(stderr, "The %s differs.\n--- first ---\n%s\n--- second ---\n%s\n", what,
            first.constData(), second.constData());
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
        // Broken pictures are the rule here; Qt's warnings about each would only slow the run.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    // Every input is taken as RTF, so that the fuzzer need not find the header first.
    const QByteArray input =
        QByteArray("{\\rtf1 ") + QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    Rtf::read(input, &doc);
    typeAtEnd(doc);
    const QByteArray written = Rtf::write(doc);
    QTextDocument again;
    Rtf::read(written, &again);
    failWhenDifferent("document read back", essentials(doc), essentials(again));
    failWhenDifferent("RTF written again", written, Rtf::write(again));
    return 0;
}
