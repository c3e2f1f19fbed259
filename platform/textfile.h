#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// How a plain-text file is written: kept from the file it was read from, so that loading
// and saving an unedited file gives back the same bytes.
struct TextFileFormat {
    enum class Encoding { Utf8, Windows1252 };
    enum LineEnd : char { CrLf = 1, Lf = 2, Cr = 3 };

    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnd lineEnd = CrLf; // the file's most common line end; new lines get it
};

// The text of a file with '\n' between lines, and the line end that closed each line.
struct DecodedText {
    QString text;
    QVector<TextFileFormat::LineEnd> lineEnds; // one per '\n' in text
    TextFileFormat format;
    bool mixedLineEnds = false;
};

namespace TextFile {

// Valid UTF-8 (with or without a byte-order mark) is read as UTF-8, anything else as
// Windows-1252 with every byte kept. A CR LF pair, a lone CR and a lone LF each end a line.
DecodedText decode(const QByteArray &bytes);

// Lines are separated by '\n' in text; lineEndOf(i) gives the line end written after line i.
// A text that the format's 8-bit encoding cannot hold is written as UTF-8 instead, so no
// character is ever replaced; the encoding used is returned through usedEncoding.
template <typename LineEndOf>
QByteArray encode(const QString &text, const TextFileFormat &format, LineEndOf lineEndOf,
                  TextFileFormat::Encoding *usedEncoding = nullptr);

QString decodeWindows1252(const QByteArray &bytes);
// False when some character has no Windows-1252 byte.
bool encodeWindows1252(QStringView text, QByteArray *out);
const char *lineEndBytes(TextFileFormat::LineEnd end);

} // namespace TextFile

template <typename LineEndOf>
QByteArray TextFile::encode(const QString &text, const TextFileFormat &format,
                            LineEndOf lineEndOf, TextFileFormat::Encoding *usedEncoding)
{
    QString withEnds;
    withEnds.reserve(text.size() + text.size() / 32);
    int line = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        withEnds.append(QStringView(text).mid(start, (end < 0 ? text.size() : end) - start));
        if (end < 0)
            break;
        withEnds.append(QLatin1String(lineEndBytes(lineEndOf(line++))));
        start = end + 1;
    }
    QByteArray bytes;
    TextFileFormat::Encoding encoding = format.encoding;
    if (encoding == TextFileFormat::Encoding::Windows1252 && !encodeWindows1252(withEnds, &bytes))
        encoding = TextFileFormat::Encoding::Utf8;
    if (encoding == TextFileFormat::Encoding::Utf8) {
        bytes = withEnds.toUtf8();
        if (format.byteOrderMark)
            bytes.prepend("\xEF\xBB\xBF");
    }
    if (usedEncoding)
        *usedEncoding = encoding;
    return bytes;
}
