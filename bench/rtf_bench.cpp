// Loads and saves a large RTF chat log of the old rich edit kind (a coloured time, a bold
// nick, text with accents as \'hh) and reports throughput and peak memory.
//
//   rtf_bench [lines]     (200000 lines, about 18 MB, by default)
#include "rtf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <sys/resource.h>

namespace
{

QByteArray chatLog(int lines)
{
    static const char *const nicks[] = {"alice", "bob", "carol", "dave"};
    static const char *const messages[] = {
        "caf\\'e9 cr\\'e8me br\\'fbl\\'e9e \\'e0 la fa\\'e7on de ma grand-m\\'e8re, merci",
        "has anyone tried the new build on the laptop? it starts much faster now",
        "na\\'efve r\\'e9sum\\'e9 \\'fcber stra\\'dfe \\endash  see you at 5 o'clock {\\i maybe}",
    };
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss "
                     "MS Sans Serif;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red0\\green0"
                     "\\blue128;\\red128\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs16 ";
    rtf.reserve(qsizetype(lines) * 100);
    for (int i = 0; i < lines; ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "[%02d:%02d:%02d]", i / 3600 % 24, i / 60 % 60, i % 60);
        rtf += "\\cf1 ";
        rtf += time;
        rtf += "\\cf0  \\b ";
        rtf += nicks[i % 4];
        rtf += "\\b0 : ";
        rtf += messages[i % 3];
        rtf += "\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const QByteArray rtf = chatLog(lines);
    const double megabytes = rtf.size() / 1e6;
    std::printf("input: %d lines, %.1f MB; peak before load %.0f MB\n", lines, megabytes,
                peakMegabytes());

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QElapsedTimer timer;
    timer.start();
    Rtf::read(rtf, &doc);
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("load: %.2f s, %.1f MB/s, %d paragraphs; peak %.0f MB\n", loadSeconds,
                megabytes / loadSeconds, doc.blockCount(), peakMegabytes());

    timer.restart();
    const QByteArray written = Rtf::write(doc);
    const double saveSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("save: %.2f s, %.1f MB/s (%.1f MB written); peak %.0f MB\n", saveSeconds,
                written.size() / 1e6 / saveSeconds, written.size() / 1e6, peakMegabytes());
    return 0;
}
