// Feeds arbitrary bytes to the RTF reader, then writes what it read and reads that again:
// neither step may crash, hang or leak, whatever the input.
#include "rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    QTextDocument again;
    Rtf::read(Rtf::write(doc), &again);
    return 0;
}
