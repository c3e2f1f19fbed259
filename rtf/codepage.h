#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

namespace Rtf
{

// The Windows code page that an RTF \fcharset value stands for; 0 when the charset
// means "whatever \ansicpg says", -1 for the Symbol charset (no code page: the bytes are
// glyph numbers of the font).
int codePageForCharset(int charset);

// Decodes bytes of one Windows code page to UTF-16. Single-byte pages use a table built once
// through iconv; double-byte pages (932, 936, 949, 950, 1361) ask iconv for each pair and
// remember the answer, which keeps long runs of East Asian text cheap.
class IconvDecoder;

class CodePage
{
public:
    // UTF-8 as Windows numbers it; its bytes are read by the reader itself.
    static constexpr int Utf8 = 65001;

    explicit CodePage(int number);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    int number() const { return m_number; }
    bool isDoubleByte() const { return m_doubleByte; }
    bool isLeadByte(unsigned char byte) const { return m_doubleByte && m_lead[byte]; }
    QChar single(unsigned char byte) const { return m_single[byte]; }
    // The character for a lead byte followed by a trail byte (U+FFFD when iconv has none).
    QChar pair(unsigned char lead, unsigned char trail);

private:
    int m_number;
    bool m_doubleByte = false;
    std::array<QChar, 256> m_single{};
    std::array<bool, 256> m_lead{};
    QHash<quint16, QChar> m_pairs;
    std::unique_ptr<IconvDecoder> m_decoder;
};

// Every code page that the reader has met, opened once per read.
class CodePages
{
public:
    CodePage &get(int number);

private:
    QHash<int, CodePage *> m_pages;
    std::vector<std::unique_ptr<CodePage>> m_owned;
};

} // namespace Rtf

// Windows-1252, the program's one 8-bit character set: plain-text files that are not UTF-8,
// the character map and RTF's default code page all read and write it through these two.
// The five bytes that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand
// for the C1 control characters of the same number, so that every byte survives a load and
// a save.
namespace Windows1252
{

char16_t character(unsigned char byte);
// The byte that stands for c, or -1 when Windows-1252 has none.
int byte(char16_t c);

} // namespace Windows1252

// A byte of a UTF-8 file that is not part of valid UTF-8 is held in the text as a lone low
// surrogate, U+DC80 to U+DCFF, and written back as the same byte. Neither a typed nor a
// decoded character is ever a lone surrogate, so the two cannot be mistaken for each other.
namespace StrayByte
{

inline char16_t character(unsigned char byte)
{
    return char16_t(0xDC00 + byte);
}

// Whether the unit at `at` holds a stray byte: a low surrogate of the stray bytes' range that
// is not the second half of a pair.
inline bool isAt(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

inline char byteOf(char16_t c)
{
    return char(c - 0xDC00);
}

// The text with each stray byte shown as the replacement character, for places that take
// text and not bytes: the clipboard, RTF and other programs.
QString replaced(QString text);

} // namespace StrayByte
