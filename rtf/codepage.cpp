#include "codepage.h"

#include <cerrno>
#include <iconv.h>

namespace Rtf
{

namespace
{

struct CharsetPage {
    int charset;
    int codePage;
};

// \fcharset values as Windows defines them; 77 to 89 are the Mac character sets.
const CharsetPage charsetPages[] = {
    {0, 1252},   {1, 0},      {2, -1},     {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008},
    {81, 10002}, {83, 10005}, {84, 10004}, {85, 10006}, {86, 10081}, {87, 10021}, {88, 10029},
    {89, 10007}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {161, 1253},
    {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
    {238, 1250}, {254, 437},  {255, 850},
};

// The iconv names of a code page, best first. The C library has no converter for some Mac
// pages; each then falls back to the page that puts its letters in the same places (the Mac
// Japanese, Chinese and Korean pages extend Windows Shift-JIS (932), Big5, GB 2312 and EUC-KR; Mac
// Hebrew and Arabic put their letters where ISO 8859-8 and -6 do; Mac Thai is TIS-620 with a few
// more signs), or else to Mac Roman, which at least reads the ASCII half and the punctuation.
const struct {
    int number;
    const char *names[2];
} iconvNames[] = {
    {10000, {"MACINTOSH", nullptr}},
    {10001, {"MAC-JAPANESE", "CP932"}},
    {10002, {"MAC-CHINESETRAD", "BIG5"}},
    {10003, {"MAC-KOREAN", "EUC-KR"}},
    {10004, {"MAC-ARABIC", "ISO-8859-6"}},
    {10005, {"MAC-HEBREW", "ISO-8859-8"}},
    {10007, {"MAC-CYRILLIC", nullptr}},
    {10008, {"MAC-CHINESESIMP", "GB2312"}},
    {10017, {"MACUKRAINIAN", nullptr}},
    {10021, {"MAC-THAI", "TIS-620"}},
    {10029, {"MAC-CENTRALEUROPE", nullptr}},
    {10079, {"MAC-IS", nullptr}},
    {1361, {"JOHAB", nullptr}},
};

iconv_t openIconv(int number)
{
    const iconv_t none = iconv_t(-1);
    for (const auto &entry : iconvNames) {
        if (entry.number != number)
            continue;
        for (const char *name : entry.names) {
            const iconv_t cd = name ? iconv_open("UTF-16LE", name) : none;
            if (cd != none)
                return cd;
        }
    }
    const iconv_t cd = iconv_open("UTF-16LE", ("CP" + QByteArray::number(number)).constData());
    if (cd == none && number >= 10000 && number < 11000)
        return iconv_open("UTF-16LE", "MACINTOSH");
    return cd;
}

} // namespace

// A converter from one code page to UTF-16LE that closes itself.
class IconvDecoder
{
public:
    explicit IconvDecoder(int number) : m_cd(openIconv(number)) {}
    ~IconvDecoder()
    {
        if (ok())
            iconv_close(m_cd);
    }
    IconvDecoder(const IconvDecoder &) = delete;
    IconvDecoder &operator=(const IconvDecoder &) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the bytes to one UTF-16 unit; returns 0 and sets errno when iconv cannot.
    char16_t convert(const unsigned char *bytes, size_t length)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char in[2] = {char(bytes[0]), length > 1 ? char(bytes[1]) : '\0'};
        char out[8];
        char *inPtr = in;
        char *outPtr = out;
        size_t inLeft = length;
        size_t outLeft = sizeof out;
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
            return 0;
        // Some converters (Windows-1255, -1258) hold a letter back in case a combining mark
        // follows; the end of the input lets it out.
        if (iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
            return 0;
        if (outPtr - out < 2) {
            errno = EILSEQ;
            return 0;
        }
        return char16_t(uchar(out[0]) | uchar(out[1]) << 8);
    }

private:
    iconv_t m_cd;
};

namespace
{

// What a byte without a character in its code page becomes: the C1 control characters keep
// the byte (as in Windows1252), anything else is lost.
QChar undefinedByte(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xa0 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
}

// Big5's user-defined area, which the C library does not read: Windows maps it to the private use
// area, 157 characters to a lead byte (trail bytes 0x40-0x7E and 0xA1-0xFE), in three ranges of
// lead bytes. Producers put symbol fonts' glyphs there. 0 for a pair outside it.
char16_t big5UserDefined(unsigned char lead, unsigned char trail)
{
    const int column = trail >= 0x40 && trail <= 0x7e   ? trail - 0x40
                       : trail >= 0xa1 && trail <= 0xfe ? trail - 0xa1 + 63
                                                        : -1;
    const struct {
        unsigned char first, last;
        char16_t start;
    } ranges[] = {{0xfa, 0xfe, 0xe000}, {0x8e, 0xa0, 0xe311}, {0x81, 0x8d, 0xeeb8}};
    for (const auto &range : ranges) {
        if (column >= 0 && lead >= range.first && lead <= range.last)
            return char16_t(range.start + (lead - range.first) * 157 + column);
    }
    return 0;
}

} // namespace

int codePageForCharset(int charset)
{
    for (const CharsetPage &entry : charsetPages) {
        if (entry.charset == charset)
            return entry.codePage;
    }
    return 0;
}

CodePage::CodePage(int number) : m_number(number), m_decoder(std::make_unique<IconvDecoder>(number))
{
    // Windows-1252 is read with the program's own table, as is a page that iconv lacks.
    if (number == 1252 || !m_decoder->ok()) {
        for (int b = 0; b < 256; ++b)
            m_single[b] = QChar(Windows1252::character(uchar(b)));
        return;
    }
    for (int b = 0; b < 256; ++b) {
        const unsigned char byte = uchar(b);
        errno = 0;
        const char16_t c = m_decoder->convert(&byte, 1);
        if (c) {
            m_single[b] = QChar(c);
        } else if ((errno == EINVAL || (number == 950 && big5UserDefined(byte, 0x40))) &&
                   b >= 0x80) {
            // An incomplete sequence: this byte opens a double-byte character.
            m_lead[b] = true;
            m_doubleByte = true;
        } else {
            m_single[b] = b == 0 ? QChar(0) : undefinedByte(byte);
        }
    }
}

QChar CodePage::pair(unsigned char lead, unsigned char trail)
{
    const quint16 key = quint16(lead << 8 | trail);
    const auto found = m_pairs.constFind(key);
    if (found != m_pairs.constEnd())
        return *found;
    const unsigned char bytes[2] = {lead, trail};
    char16_t c = m_decoder->ok() ? m_decoder->convert(bytes, 2) : 0;
    if (!c && m_number == 950)
        c = big5UserDefined(lead, trail);
    const QChar result = c ? QChar(c) : QChar(QChar::ReplacementCharacter);
    m_pairs.insert(key, result);
    return result;
}

CodePage::~CodePage() = default;

CodePage &CodePages::get(int number)
{
    CodePage *&page = m_pages[number];
    if (!page) {
        m_owned.push_back(std::make_unique<CodePage>(number));
        page = m_owned.back().get();
    }
    return *page;
}

} // namespace Rtf

namespace Windows1252
{

namespace
{

// The characters of bytes 0x80 to 0x9F; every other byte is the character of its own number.
const char16_t highCharacters[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
constexpr char16_t highestCharacter = 0x2122;

} // namespace

char16_t character(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? highCharacters[byte - 0x80] : char16_t(byte);
}

int byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c > highestCharacter)
        return -1;
    for (int i = 0; i < 32; ++i) {
        if (highCharacters[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace Windows1252

namespace StrayByte
{

QString replaced(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isAt(text, i))
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace StrayByte
