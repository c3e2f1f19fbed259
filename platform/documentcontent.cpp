#include "documentcontent.h"

#include "rtf/rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <functional>

namespace {

// Fills the document with undo switched off; switching it back on starts a fresh history.
void replaceWithoutUndo(QTextDocument *doc, const std::function<void()> &fill)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    fill();
    doc->setUndoRedoEnabled(undo);
}

TextFileFormat readPlainText(QTextDocument *doc, const QByteArray &bytes)
{
    const DecodedText decoded = TextFile::decode(bytes);
    replaceWithoutUndo(doc, [&] {
        doc->setPlainText(decoded.text);
        if (!decoded.mixedLineEnds)
            return;
        // Each line remembers its own line end, so that a file with mixed line ends is
        // written back as it was.
        int line = 0;
        for (QTextBlock block = doc->begin(); block.isValid() && line < decoded.lineEnds.size();
             block = block.next())
            block.setUserState(decoded.lineEnds.at(line++));
    });
    return decoded.format;
}

QByteArray writePlainText(const QTextDocument &doc, const TextFileFormat &format,
                          TextFileFormat::Encoding *used)
{
    QString text;
    QVector<TextFileFormat::LineEnd> lineEnds;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        // A picture has no plain-text form; a line break inside a paragraph ends a line.
        line.remove(QChar::ObjectReplacementCharacter);
        for (qsizetype at = line.indexOf(QChar::LineSeparator); at >= 0;
             at = line.indexOf(QChar::LineSeparator, at + 1)) {
            line[at] = QLatin1Char('\n');
            lineEnds.append(format.lineEnd);
        }
        text += line;
        if (block.next().isValid()) {
            text += QLatin1Char('\n');
            const int state = block.userState();
            lineEnds.append(state >= TextFileFormat::CrLf && state <= TextFileFormat::Cr
                                ? TextFileFormat::LineEnd(state)
                                : format.lineEnd);
        }
    }
    return TextFile::encode(
        text, format, [&](int line) { return lineEnds.at(line); }, used);
}

} // namespace

namespace DocumentContent {

TextFileFormat read(QTextDocument *doc, const QByteArray &bytes, bool plainText)
{
    if (!plainText && Rtf::isRtf(bytes)) {
        bool read = false;
        replaceWithoutUndo(doc, [&] { read = Rtf::read(bytes, doc); });
        if (read)
            return TextFileFormat();
    }
    return readPlainText(doc, bytes);
}

QByteArray write(const QTextDocument &doc, bool plainText, const TextFileFormat &format,
                 TextFileFormat::Encoding *used)
{
    if (used)
        *used = format.encoding;
    return plainText ? writePlainText(doc, format, used) : Rtf::write(doc);
}

} // namespace DocumentContent
