#include "textfile.h"

#include "largebuffers.h"

#include <QStringDecoder>
#include <array>
#include <cstring>

namespace {

// Windows-1252 bytes 0x80-0x9F; the five bytes that the code page leaves undefined keep
// their C1 code points, so that every byte survives a load and a save.
const char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// The text of valid UTF-8 without its byte-order mark; false for anything else.
bool decodeUtf8(const QByteArray &bytes, QString *text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = LargeBuffers::text(decoder.requiredSpace(bytes.size()));
    const QChar *end = decoder.appendToBuffer(text->data(), bytes);
    text->truncate(end - text->constData());
    return !decoder.hasError();
}

constexpr auto notALineEnd = TextFileFormat::LineEnd(0);
// The document marks the edges of a frame (a table, say) with these two characters.
constexpr char16_t beginningOfFrame = 0xFDD0;
constexpr char16_t endOfFrame = 0xFDD1;

// The line end that the unit c starts, before looking whether an LF follows a CR.
TextFileFormat::LineEnd lineEndAt(char16_t c)
{
    if (c > u'\r' && c < QChar::ParagraphSeparator)
        return notALineEnd; // most text, decided with two comparisons
    switch (c) {
    case u'\n':
        return TextFileFormat::Lf;
    case u'\r':
        return TextFileFormat::Cr;
    case QChar::ParagraphSeparator:
        return TextFileFormat::ParagraphSeparator;
    case beginningOfFrame:
        return TextFileFormat::BeginningOfFrame;
    case endOfFrame:
        return TextFileFormat::EndOfFrame;
    }
    return notALineEnd;
}

// Splits at CR LF, CR, LF and the characters that end a paragraph, in place: every line end
// becomes one '\n'. Records each line end and which of CR LF, LF and CR is most common.
void splitLines(QString raw, DecodedText *out)
{
    std::array<qsizetype, TextFileFormat::EndOfFrame + 1> counts{};
    char16_t *data = reinterpret_cast<char16_t *>(raw.data());
    const qsizetype size = raw.size();
    qsizetype kept = 0;
    for (qsizetype i = 0;; ++i) {
        const qsizetype lineStart = i;
        TextFileFormat::LineEnd end = notALineEnd;
        while (i < size && (end = lineEndAt(data[i])) == notALineEnd)
            ++i;
        // A line moves in one piece, so the scan above only looks at each unit.
        if (kept != lineStart)
            memmove(data + kept, data + lineStart, (i - lineStart) * sizeof(char16_t));
        kept += i - lineStart;
        if (i == size)
            break;
        if (end == TextFileFormat::Cr && i + 1 < size && data[i + 1] == u'\n') {
            end = TextFileFormat::CrLf;
            ++i;
        }
        data[kept++] = u'\n';
        out->lineEnds.append(end);
        ++counts[end];
    }
    raw.truncate(kept);
    out->text = std::move(raw);

    TextFileFormat::LineEnd most = TextFileFormat::CrLf;
    for (TextFileFormat::LineEnd end : {TextFileFormat::Lf, TextFileFormat::Cr}) {
        if (counts[end] > counts[most])
            most = end;
    }
    out->format.lineEnd = most;
    out->mixedLineEnds = counts[most] != out->lineEnds.size();
}

} // namespace

namespace TextFile {

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text = LargeBuffers::text(bytes.size());
    QChar *out = text.data();
    for (const char byte : bytes) {
        const unsigned char b = static_cast<unsigned char>(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

bool appendWindows1252(QStringView text, QByteArray *out)
{
    const qsizetype start = out->size();
    out->resize(start + text.size());
    char *bytes = out->data() + start;
    for (const QChar c : text) {
        const int b = cp1252Byte(c.unicode());
        if (b < 0)
            return false;
        *bytes++ = static_cast<char>(b);
    }
    return true;
}

void encodeTo(const std::function<void(const LineSink &)> &lines, const TextFileFormat &format,
              TextFileFormat::Encoding *usedEncoding, const ByteSink &sink)
{
    // An 8-bit text is made whole first: only its end tells whether every character fitted.
    if (format.encoding == TextFileFormat::Encoding::Windows1252) {
        QByteArray bytes;
        bool fits = true;
        lines([&](QStringView text, const char *lineEnd) {
            fits = fits && appendWindows1252(text, &bytes);
            if (fits && lineEnd)
                bytes += lineEnd;
        });
        if (fits) {
            if (usedEncoding)
                *usedEncoding = TextFileFormat::Encoding::Windows1252;
            sink(bytes);
            return;
        }
    }
    // UTF-8 goes out in pieces through one buffer, which is never larger than a piece.
    constexpr qsizetype pieceSize = 1 << 20;
    QByteArray buffer;
    buffer.reserve(pieceSize + 64);
    if (format.byteOrderMark)
        buffer += "\xEF\xBB\xBF";
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    lines([&](QStringView text, const char *lineEnd) {
        const qsizetype start = buffer.size();
        buffer.resize(start + utf8.requiredSpace(text.size()));
        char *end = utf8.appendToBuffer(buffer.data() + start, text);
        buffer.resize(end - buffer.constData());
        if (lineEnd)
            buffer += lineEnd;
        if (buffer.size() >= pieceSize) {
            sink(buffer);
            buffer.resize(0);
        }
    });
    sink(buffer);
    if (usedEncoding)
        *usedEncoding = TextFileFormat::Encoding::Utf8;
}

const char *lineEndBytes(TextFileFormat::LineEnd end)
{
    switch (end) {
    case TextFileFormat::Lf:
        return "\n";
    case TextFileFormat::Cr:
        return "\r";
    case TextFileFormat::CrLf:
        break;
    }
    return "\r\n";
}

char16_t lineEndCharacter(TextFileFormat::LineEnd end)
{
    switch (end) {
    case TextFileFormat::ParagraphSeparator:
        return QChar::ParagraphSeparator;
    case TextFileFormat::BeginningOfFrame:
        return beginningOfFrame;
    case TextFileFormat::EndOfFrame:
        return endOfFrame;
    default:
        return 0;
    }
}

DecodedText decode(const QByteArray &bytes)
{
    DecodedText out;
    QString raw;
    if (decodeUtf8(bytes, &raw)) {
        out.format.encoding = TextFileFormat::Encoding::Utf8;
        out.format.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    } else {
        out.format.encoding = TextFileFormat::Encoding::Windows1252;
        raw = decodeWindows1252(bytes);
    }
    splitLines(std::move(raw), &out);
    return out;
}

} // namespace TextFile
