#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QStringList formats = {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("html")};

CommandLine exitWith(const QString &message, int code)
{
    CommandLine line;
    line.action = CommandLine::Action::Exit;
    line.message = message;
    line.exitCode = code;
    return line;
}

} // namespace

QString documentArgument(const QString &raw)
{
    if (!raw.contains(QLatin1Char('"')) || QFileInfo::exists(raw))
        return raw;
    return QString(raw).remove(QLatin1Char('"'));
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Inkbrook, a small rich-text editor. Opens FILE as rich text when its "
                       "name ends in .rtf, as plain text otherwise."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption convertTo(
        QStringLiteral("convert-to"),
        QStringLiteral("Convert each FILE to FORMAT (rtf, txt or html) without opening a window, "
                       "writing NAME.FORMAT into the output folder."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption outdir(QStringLiteral("outdir"),
                                    QStringLiteral("The output folder of --convert-to (default: "
                                                   "the current folder)."),
                                    QStringLiteral("DIR"));
    parser.addOption(convertTo);
    parser.addOption(outdir);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The document to open (further ones are "
                                                "ignored), or the files to convert."),
                                 QStringLiteral("[FILE...]"));

    if (!parser.parse(arguments))
        return exitWith(parser.errorText() + QStringLiteral("\nTry 'inkbrook --help'.\n"), 2);
    if (parser.isSet(help))
        return exitWith(parser.helpText().replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                                                  QStringLiteral("Usage: inkbrook")),
                        0);
    if (parser.isSet(version))
        return exitWith(QStringLiteral("inkbrook %1\n").arg(QCoreApplication::applicationVersion()),
                        0);

    CommandLine line;
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(convertTo)) {
        line.action = Action::Convert;
        line.convertTo = parser.value(convertTo);
        if (!formats.contains(line.convertTo))
            return exitWith(QStringLiteral("--convert-to takes rtf, txt or html, not '%1'.\n")
                                .arg(line.convertTo),
                            2);
        if (positional.isEmpty())
            return exitWith(QStringLiteral("--convert-to needs at least one FILE.\n"), 2);
        line.files = positional;
        line.outputFolder = parser.isSet(outdir) ? parser.value(outdir) : QStringLiteral(".");
        return line;
    }
    if (parser.isSet(outdir))
        return exitWith(QStringLiteral("--outdir goes with --convert-to.\n"), 2);
    // An empty argument before the document, such as "", is passed over.
    for (const QString &argument : positional) {
        line.document = documentArgument(argument);
        if (!line.document.isEmpty())
            break;
    }
    return line;
}
