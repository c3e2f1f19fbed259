// The interpreter's handling of characters: decoding bytes through code pages, \uN and its
// fallback, and collecting runs of equally formatted text.
#include "interpreter.h"

#include "documenthandler.h"
#include "symbolfonts.h"

#include <QRegularExpression>

namespace Rtf
{

namespace
{

bool isPrintableAscii(char c)
{
    return c >= 0x20 && c < 0x7f;
}

// Word names the character sets of a font as fonts of their own ("Times New Roman CE", "Arial
// Cyr"); the family is the name without the suffix, and the suffix says how to read the text,
// as LibreOffice reads it, even where \fcharset is missing or says otherwise.
struct CharsetSuffix {
    QString family;
    int codePage = 0; // 0: the name has no such suffix
};

CharsetSuffix splitCharsetSuffix(const QString &name)
{
    static const struct {
        const char *suffix;
        int codePage;
    } suffixes[] = {{" CE", 1250},       {" Cyr", 1251},         {" Greek", 1253},
                    {" Tur", 1254},      {" Baltic", 1257},      {" (Hebrew)", 1255},
                    {" (Arabic)", 1256}, {" (Vietnamese)", 1258}};
    for (const auto &entry : suffixes) {
        const QLatin1String s(entry.suffix);
        if (name.size() > s.size() + 1 && name.endsWith(s))
            return {name.chopped(s.size()).trimmed(), entry.codePage};
    }
    return {name, 0};
}

// East Asian characters: Hangul, the CJK ideographs and their radicals and strokes, kana,
// Bopomofo, Yi, the CJK symbols, punctuation and compatibility forms, and the full-width
// forms. High surrogates of the planes of ideographs (U+20000 to U+3FFFF) count as well.
bool isEastAsian(QChar c)
{
    static const struct {
        char16_t first, last;
    } ranges[] = {{0x1100, 0x11ff}, {0x2e80, 0x2fdf}, {0x2ff0, 0x31ff}, {0x3200, 0x4dbf},
                  {0x4e00, 0xa4cf}, {0xa960, 0xa97f}, {0xac00, 0xd7ff}, {0xd840, 0xd8bf},
                  {0xf900, 0xfaff}, {0xfe30, 0xfe4f}, {0xff00, 0xffef}};
    const char16_t u = c.unicode();
    for (const auto &range : ranges) {
        if (u >= range.first && u <= range.last)
            return true;
    }
    return false;
}

// The characters of an EQ field, in order: Word draws them combined (several characters in the
// place of one), which text can only show one after another. The switches ("\o", "\up 5") and
// the brackets and commas around the arguments are no characters; a backslash before any other
// character makes it one.
QString equationText(const QString &instruction)
{
    QString text;
    const qsizetype size = instruction.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = instruction.at(i);
        if (c != u'\\') {
            if (c != u'(' && c != u')' && c != u',')
                text += c;
            continue;
        }
        if (i + 1 < size && !instruction.at(i + 1).isLetter()) {
            text += instruction.at(++i);
            continue;
        }
        while (i + 1 < size && instruction.at(i + 1).isLetter())
            ++i;
        qsizetype number = i + 1;
        while (number < size && instruction.at(number) == u' ')
            ++number;
        if (number < size && (instruction.at(number).isDigit() || instruction.at(number) == u'-')) {
            i = number;
            while (i + 1 < size && instruction.at(i + 1).isDigit())
                ++i;
        }
    }
    return text.trimmed();
}

// The characters of an EQ field that Word draws as text moved from its place: combined into one
// place, stacked ("EQ \o(\s\up 5(株),\s\do 2(式))": East Asian text writes a company's "株式会社"
// so), struck over each other (latex2rtf writes an accented letter as "EQ \O(o,\s\up6(´))"), or
// raised and lowered ("EQ \s\do5(1)"); nothing for any other equation. A field inside gives its
// result alone.
QString movedCharacters(const QString &instruction)
{
    static const QString shifted = QStringLiteral(R"(\\s\s*\\(?:up|do)\s*-?\d*\s*\([^()]*\))");
    static const QString plain = QStringLiteral(R"([^()\\,]+)");
    static const QRegularExpression moved(
        QStringLiteral(
            R"(^\s*EQ\s+((?:\s*(?:\\o(?:\\a[a-z])*\s*\((?:\s*(?:%1|%2)\s*,?)+\)|%1))+)\s*$)")
            .arg(shifted, plain),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = moved.match(instruction);
    return match.hasMatch()
               ? equationText(match.captured(1).remove(QChar(Interpreter::NestedFieldStart)))
               : QString();
}

// The base text of Word's phonetic guide, "EQ \o\ad(\s\up 10(かんじ),漢字)"; the reading above it
// is no part of the text (LibreOffice's text has the base alone too).
QString phoneticGuideBase(const QString &instruction)
{
    static const QRegularExpression guide(
        QStringLiteral(
            R"(^\s*EQ\s+\\o(?:\\a[a-z])*\s*\(\s*\\s\s*\\up\s*-?\d*\s*\([^()]*\)\s*,([^()]*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = guide.match(instruction);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

void Interpreter::textBytes(const char *bytes, int length)
{
    switch (state().dest) {
    case Destination::Text:
        break;
    case Destination::FontTable:
        fontTableText(bytes, length);
        return;
    case Destination::ColorTable:
        colorTableText(bytes, length);
        return;
    case Destination::Picture:
        m_picture.addHex(bytes, length);
        return;
    case Destination::LevelText:
    case Destination::PnTextBefore:
    case Destination::PnTextAfter:
        for (int i = 0; i < length; ++i) {
            // The pattern's closing ';' is no part of it.
            if (bytes[i] != ';')
                levelTextByte(uchar(bytes[i]));
        }
        return;
    case Destination::ListText:
    case Destination::LevelMarker:
    case Destination::FieldInstruction:
        for (int i = 0; i < length; ++i)
            byte(uchar(bytes[i]));
        return;
    default:
        return;
    }
    int i = 0;
    while (i < length) {
        // Plain ASCII goes in whole runs; anything else byte by byte.
        if (m_fallbackLeft == 0 && m_leadByte < 0 && m_utf8Bytes.isEmpty() &&
            isPrintableAscii(bytes[i]) && codePage() != -1) {
            int end = i + 1;
            while (end < length && isPrintableAscii(bytes[end]))
                ++end;
            fastAscii(bytes + i, end - i);
            i = end;
        } else {
            byte(uchar(bytes[i]));
            ++i;
        }
    }
}

void Interpreter::fontTableText(const char *bytes, int length)
{
    for (int i = 0; i < length; ++i) {
        if (bytes[i] == ';')
            commitFontName();
        else
            byte(uchar(bytes[i]));
    }
}

void Interpreter::colorTableText(const char *bytes, int length)
{
    for (int i = 0; i < length; ++i) {
        if (bytes[i] != ';')
            continue;
        m_tables.addColor(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
    }
}

void Interpreter::commitFontName()
{
    QString name = m_fontName.trimmed();
    m_fontName.clear();
    // Some writers quote a name with spaces, as CSS does: "Microsoft YaHei UI".
    if (name.size() > 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    FontEntry &font = m_tables.font(m_fontId);
    if (!name.isEmpty() && font.name.isEmpty()) {
        const CharsetSuffix split = splitCharsetSuffix(name);
        font.name = split.family;
        if (split.codePage) {
            font.codePage = split.codePage;
            font.pageFromName = true;
        }
        // LibreOffice writes its OpenSymbol font's text in the document's code page, whatever
        // charset it declares for it.
        if (name.compare(QLatin1String("OpenSymbol"), Qt::CaseInsensitive) == 0)
            font.codePage = 0;
    }
}

int Interpreter::codePage()
{
    int page = 0;
    if (state().dest == Destination::FontTable) {
        const FontEntry *font = m_tables.findFont(m_fontId);
        // Names of Symbol fonts are spelt in plain letters.
        page = font && font->codePage != -1 ? font->codePage : 0;
    } else {
        // The bytes of a double-byte run are in its double-byte font.
        const CharState &chr = state().chr;
        const int run = state().runType == RunType::DoubleByte && chr.doubleByteFont >= 0
                            ? chr.doubleByteFont
                        : state().bytesFont >= 0 ? state().bytesFont
                                                 : chr.font;
        const int id = run < 0 ? m_tables.defaultFont() : run;
        const FontEntry *font = m_tables.findFont(id);
        page = font ? font->codePage : 0;
    }
    return page == 0 ? m_ansiCodePage : page;
}

bool Interpreter::skippingFallback()
{
    if (m_fallbackLeft <= 0)
        return false;
    --m_fallbackLeft;
    return true;
}

void Interpreter::byte(unsigned char b)
{
    if (skippingFallback())
        return;
    const int page = codePage();
    if (m_leadByte >= 0) {
        const unsigned char lead = uchar(m_leadByte);
        m_leadByte = -1;
        if (page > 0) {
            put(m_pages.get(page).pair(lead, b));
            return;
        }
    }
    if (b < 0x20) {
        // Control bytes are no text in RTF; a literal tab is taken as \tab.
        if (b == '\t')
            put(QChar('\t'));
        return;
    }
    if (page == -1) {
        // Symbol fonts number their glyphs; Unicode keeps them in the private use area.
        put(QChar(0xf000 + b));
        return;
    }
    if (page == CodePage::Utf8) {
        utf8Byte(b);
        return;
    }
    if (b < 0x80) {
        put(QChar(b));
        return;
    }
    CodePage &cp = m_pages.get(page);
    if (cp.isLeadByte(b))
        m_leadByte = b;
    else
        put(cp.single(b));
}

// UTF-8 as a code page: a character's bytes come one at a time. A sequence that breaks off is
// one replacement character; a byte that is no part of one is another.
void Interpreter::utf8Byte(unsigned char b)
{
    const bool continuation = (b & 0xc0) == 0x80;
    if (continuation && !m_utf8Bytes.isEmpty()) {
        m_utf8Bytes.append(char(b));
        const uchar first = uchar(m_utf8Bytes.front());
        const int length = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : 2;
        if (m_utf8Bytes.size() == length)
            putUtf8Bytes();
        return;
    }
    if (!m_utf8Bytes.isEmpty()) {
        m_utf8Bytes.clear();
        put(QChar(QChar::ReplacementCharacter));
    }
    if (b < 0x80)
        put(QChar(b));
    else if (b >= 0xc2 && b <= 0xf4)
        m_utf8Bytes.append(char(b));
    else
        put(QChar(QChar::ReplacementCharacter));
}

// The bytes of a whole character (an overlong or out-of-range one reads as replacements).
void Interpreter::putUtf8Bytes()
{
    for (const QChar c : QString::fromUtf8(m_utf8Bytes))
        put(c);
    m_utf8Bytes.clear();
}

// A character whose bytes a group or a \uN cuts off is a replacement character, so that the
// reader sees that something stood there.
void Interpreter::cutUnfinishedCharacter()
{
    if (m_leadByte < 0 && m_utf8Bytes.isEmpty())
        return;
    m_leadByte = -1;
    m_utf8Bytes.clear();
    if (readsCharacters(state().dest))
        put(QChar(QChar::ReplacementCharacter));
}

void Interpreter::unicode(int value)
{
    cutUnfinishedCharacter();
    if (keepsElements(state().dest)) {
        keepElement({false, char16_t(value)});
        m_fallbackLeft = state().uc;
        return;
    }
    const char16_t c = value < 0 ? char16_t(value + 65536) : value > 0xffff ? 0xfffd : value;
    if (QChar::isHighSurrogate(c)) {
        if (m_highSurrogate)
            putRaw(QChar(QChar::ReplacementCharacter));
        m_highSurrogate = c;
    } else if (QChar::isLowSurrogate(c)) {
        if (m_highSurrogate) {
            const QChar high(m_highSurrogate);
            m_highSurrogate = 0;
            putRaw(high);
            putRaw(QChar(c));
        } else {
            putRaw(QChar(QChar::ReplacementCharacter));
        }
    } else {
        put(QChar(c));
    }
    m_fallbackLeft = state().uc;
}

void Interpreter::put(QChar c)
{
    // A high surrogate that no low one followed cannot stand alone in the document.
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        putRaw(QChar(QChar::ReplacementCharacter));
    }
    putRaw(c);
}

void Interpreter::putRaw(QChar c)
{
    if (c.isNull())
        return;
    if (state().dest == Destination::FontTable) {
        m_fontName.append(c);
    } else if (keepsElements(state().dest)) {
        // A control word's character in a label's text: {\pntxtb\bullet}.
        keepElement({false, c.unicode()});
    } else if (state().dest == Destination::ListText) {
        m_label.append(c);
        m_labelState = state().chr;
        m_labelList = state().para.list;
    } else if (state().dest == Destination::FieldInstruction) {
        if (m_fieldInstruction.size() < 1024 && !state().nestedInstruction)
            m_fieldInstruction.append(c);
    } else if (state().dest == Destination::LevelMarker) {
        if (ListLevel *level = m_lists.readingLevel())
            level->marker.append(c);
    } else if (beginRun(c)) {
        m_text.append(c);
        ++m_textCount;
    }
}

void Interpreter::fastAscii(const char *bytes, int length)
{
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        putRaw(QChar(QChar::ReplacementCharacter));
    }
    // Leading spaces go with the character before them, which may be East Asian.
    int spaces = 0;
    while (spaces < length && bytes[spaces] == ' ')
        ++spaces;
    appendAscii(bytes, spaces);
    appendAscii(bytes + spaces, length - spaces);
}

void Interpreter::appendAscii(const char *bytes, int length)
{
    if (length > 0 && beginRun(QLatin1Char(bytes[0]))) {
        m_text.append(QLatin1String(bytes, length));
        m_textCount += length;
    }
}

// The properties a character is written in. East Asian characters, and those of a double-byte
// run that are not ASCII, are in the double-byte font when the run names one. The low half of
// a surrogate pair goes with its high half, and a space with the character before it in its
// paragraph.
const CharState &Interpreter::runState(QChar c)
{
    const CharState &chr = state().chr;
    if (chr.doubleByteFont < 0)
        return chr;
    if (!c.isLowSurrogate() && c != u' ' && c != QChar::Nbsp)
        m_lastDoubleByte =
            isEastAsian(c) || (state().runType == RunType::DoubleByte && c.unicode() >= 0x80);
    m_runState = chr;
    if (m_lastDoubleByte)
        m_runState.font = chr.doubleByteFont;
    m_runState.doubleByteFont = -1;
    return m_runState;
}

bool Interpreter::beginRun(QChar c)
{
    if (state().dest != Destination::Text)
        return false;
    if (!m_paragraphStarted)
        startParagraph();
    const CharState &run = runState(c);
    if (!m_text.isEmpty() && (m_textState != run || m_textInTable != inTable()))
        flushText();
    if (m_text.isEmpty()) {
        m_textState = run;
        m_textInTable = inTable();
    }
    return true;
}

void Interpreter::flushText()
{
    if (m_text.isEmpty())
        return;
    m_handler.setInTable(m_textInTable);
    m_handler.text(m_text, m_tables.charFormat(m_textState));
    m_paragraphHasContent = true;
    // Keeps the buffer's memory for the next run.
    m_text.resize(0);
}

void Interpreter::endParagraph()
{
    if (state().dest != Destination::Text)
        return;
    if (!m_paragraphStarted)
        startParagraph();
    flushText();
    // Word frames a drop cap as a paragraph of its own before the rest of its word, and a
    // floating shape's picture, for readers that do not know shapes, where the shape is anchored,
    // which may be within a word: both belong to the paragraph they stand in.
    if (state().para.dropCap || state().shapeResult)
        return;
    m_handler.setInTable(inTable());
    if (!m_paragraphHasContent)
        m_handler.emptyParagraphMark(m_tables.charFormat(state().chr));
    m_handler.endParagraph(Tables::blockFormat(state().para));
    m_paragraphStarted = false;
    m_paragraphHasContent = false;
    m_stopped = !m_handler.goOn(m_tokens.position(), m_data.size());
}

// What a field shows when its result is empty or missing. SYMBOL fields name a character by
// number, in a font: "SYMBOL 183 \\f "Symbol" \\s 10"; Word writes the character as the field's
// result, but some producers leave the result empty. "MACROBUTTON name text" and "GOTOBUTTON" show
// their text, which templates use for the places to fill in; a field in that text shows its result.
// PAGE shows the page number that the page breaks before it give. An EQ field that combines, raises
// or lowers characters shows them, a phonetic guide its base text; other equations, which Word
// draws from their instruction, show nothing.
void Interpreter::readFieldInstruction()
{
    static const QRegularExpression symbol(
        QStringLiteral("^\\s*SYMBOL\\s+(0x[0-9A-Fa-f]+|\\d+)(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression macroButton(
        QStringLiteral("^\\s*(?:MACRO|GOTO)BUTTON\\s+[^\\s\\x{1f}]+\\s?(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression generalSwitch(QStringLiteral(R"(\s*\\\*\s*(?:"[^"]*"|\S+))"));
    static const QRegularExpression page(QStringLiteral("^\\s*PAGE(?:\\s|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    m_fieldShown.clear();
    const QRegularExpressionMatch button = macroButton.match(m_fieldInstruction);
    if (button.hasMatch()) {
        m_fieldShown =
            button.captured(1).remove(generalSwitch).remove(QChar(NestedFieldStart)).trimmed();
        return;
    }
    if (page.match(m_fieldInstruction).hasMatch()) {
        m_fieldShown = pageNumber();
        return;
    }
    const QString withoutSwitches = QString(m_fieldInstruction).remove(generalSwitch);
    m_fieldShown = phoneticGuideBase(withoutSwitches);
    if (m_fieldShown.isEmpty())
        m_fieldShown = movedCharacters(withoutSwitches);
    if (!m_fieldShown.isEmpty())
        return;
    const QRegularExpressionMatch match = symbol.match(m_fieldInstruction);
    if (!match.hasMatch())
        return;
    bool ok = false;
    const uint code = match.captured(1).toUInt(&ok, 0);
    if (!ok || code == 0 || code > 0xffff)
        return;
    m_fieldShown = symbolCharacter(code, match.captured(2));
}

// The character of a SYMBOL field: the code in the font that the switches name.
QString Interpreter::symbolCharacter(uint code, const QString &switches)
{
    static const QRegularExpression font(QStringLiteral("\\\\f\\s*(?:\"([^\"]*)\"|(\\S+))"));
    static const QRegularExpression unicodeSwitch(QStringLiteral("\\\\u\\b"));
    const QRegularExpressionMatch named = font.match(switches);
    const QString family = named.captured(1).isEmpty() ? named.captured(2) : named.captured(1);
    const SymbolFontTable *table = symbolFontTable(family);
    if (table && code >= 0x20 && code <= 0xff && !unicodeSwitch.match(switches).hasMatch())
        return symbolTextToUnicode(*table, QString(QChar(0xf000 + code)));
    return QString(QChar(char16_t(code)));
}

// At the end of a field's result, or of a field without one: what the field shows, when
// nothing was put in for it.
void Interpreter::putFieldShown()
{
    const QString shown = std::exchange(m_fieldShown, QString());
    if (shown.isEmpty() || m_textCount != m_textBeforeResult || state().dest != Destination::Text)
        return;
    for (const QChar c : shown)
        putRaw(c);
}

} // namespace Rtf
