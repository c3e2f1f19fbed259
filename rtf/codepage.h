#pragma once

#include <QChar>
#include <QHash>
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
class Converter;

class CodePage
{
public:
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
    std::unique_ptr<Converter> m_converter;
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

// The byte that stands for c in Windows-1252, or -1 when 1252 has no byte for it.
int cp1252Byte(char16_t c);

} // namespace Rtf
