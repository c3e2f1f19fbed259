#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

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

// Receives one line of text and the line end written after it (none after the last line).
using LineSink = std::function<void(QStringView text, const char *lineEnd)>;

// The lines that `lines` hands to its sink, as a file in this format holds them. A text that
// the format's 8-bit encoding cannot hold is written as UTF-8 instead, so no character is
// ever replaced; the encoding used is returned through usedEncoding. `lines` may be asked
// for the lines twice.
QByteArray encode(const std::function<void(const LineSink &)> &lines, const TextFileFormat &format,
                  TextFileFormat::Encoding *usedEncoding = nullptr);

QString decodeWindows1252(const QByteArray &bytes);
// Appends the text in Windows-1252; false when some character has no Windows-1252 byte.
bool appendWindows1252(QStringView text, QByteArray *out);
const char *lineEndBytes(TextFileFormat::LineEnd end);

} // namespace TextFile
