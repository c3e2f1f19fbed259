#include "interpreter.h"

#include "documenthandler.h"
#include "keywords.h"
#include "listnumbers.h"

#include <cstring>

namespace Rtf
{

Interpreter::Interpreter(const QByteArray &data, const QString &defaultFamily,
                         DocumentHandler &handler, TextBoxes textBoxes)
    : m_tokens(data), m_data(data), m_handler(handler), m_tables(defaultFamily),
      m_textBoxes(textBoxes)
{
}

void Interpreter::run()
{
    m_stack.reserve(64);
    m_stack.emplace_back();
    for (;;) {
        const Token token = m_tokens.next();
        if (token.type == Token::End || m_stopped || m_ended)
            break;
        if (m_skipDepth > 0 || state().dest == Destination::Skip) {
            skipToken(token);
            continue;
        }
        switch (token.type) {
        case Token::GroupOpen:
            openGroup();
            break;
        case Token::GroupClose:
            closeGroup(m_tokens.position());
            break;
        case Token::ControlWord:
            controlWord(token);
            break;
        case Token::ControlSymbol:
            controlSymbol(*token.data);
            break;
        case Token::HexByte:
            if (keepsElements(state().dest))
                levelTextByte(uchar(token.parameter));
            else if (readsCharacters(state().dest))
                byte(uchar(token.parameter));
            break;
        case Token::BadHex:
            skippingFallback();
            break;
        case Token::Text:
            textBytes(token.data, token.length);
            break;
        case Token::Binary:
            if (state().dest == Destination::Picture)
                m_picture.addBinary(token.data, token.length);
            else
                skippingFallback();
            break;
        case Token::End:
            break;
        }
    }
    finishInput();
}

void Interpreter::skipToken(const Token &token)
{
    if (token.type == Token::GroupOpen) {
        ++m_skipDepth;
    } else if (token.type == Token::GroupClose) {
        if (m_skipDepth > 0)
            --m_skipDepth;
        else
            closeGroup(m_tokens.position());
    }
}

void Interpreter::finishInput()
{
    // A truncated file: close what is open, so that a picture read so far is kept.
    m_skipDepth = 0;
    m_excessDepth = 0;
    if (m_stack.size() > 1)
        m_lastPara = state().para;
    while (m_stack.size() > 1)
        closeGroup(m_data.size());
    flushText();
    m_handler.finish(Tables::blockFormat(m_lastPara));
}

void Interpreter::openGroup()
{
    m_fallbackLeft = 0;
    cutUnfinishedCharacter();
    if (int(m_stack.size()) >= MaxDepth) {
        ++m_excessDepth;
        return;
    }
    // A group begins a run of its own, of no marked kind; so does the text after it.
    m_stack.back().runType = RunType::Unmarked;
    GroupState copy = m_stack.back();
    copy.starred = false;
    copy.fieldResult = false;
    copy.field = false;
    copy.style = -1;
    // An entry of the stylesheet without \sN defines style 0, from plain text on.
    if (copy.dest == Destination::StyleSheet && m_stack.back().style < 0) {
        copy.style = 0;
        copy.chr = CharState();
        m_styleEntry = StyleEntry();
    }
    m_stack.push_back(copy);
}

void Interpreter::closeGroup(qsizetype end)
{
    m_fallbackLeft = 0;
    cutUnfinishedCharacter();
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return;
    }
    // A '}' with no group open is ignored; text after the document's group is still read
    // while another '}' follows, so that a stray brace in the middle of a file does not lose
    // the rest. What follows the file's last brace is no RTF: some programs leave bytes of
    // their buffer there.
    if (m_stack.size() <= 1) {
        m_ended = atLastBrace();
        return;
    }
    const GroupState closed = m_stack.back();
    m_stack.pop_back();
    if (m_stack.size() == 1) {
        m_lastPara = closed.para;
        m_ended = atLastBrace();
    }
    endDestination(closed, end);
}

bool Interpreter::atLastBrace() const
{
    return m_data.lastIndexOf('}') < m_tokens.position();
}

void Interpreter::endDestination(const GroupState &closed, qsizetype end)
{
    if (closed.style >= 0 && state().dest == Destination::StyleSheet) {
        endStyle(closed);
    } else if (closed.dest == Destination::StyleSheet) {
        resolveStyles();
    } else if (closed.fieldResult || closed.field) {
        putFieldShown();
    } else if (closed.dest == Destination::FieldInstruction &&
               state().dest != Destination::FieldInstruction) {
        readFieldInstruction();
    } else if (closed.dest == Destination::Pn && state().dest != Destination::Pn) {
        // A paragraph property, as long as \pard or a group's end leaves it.
        if (m_pn.present && m_pnLists.size() < 65536) {
            m_pnLists.push_back(std::move(m_pn));
            state().para.pn = int(m_pnLists.size()) - 1;
        }
        m_pn = PnList();
    } else if (closed.dest == Destination::FontTable &&
               qsizetype(m_stack.size()) <= m_fontTableDepth) {
        // An entry ends, or the table; a group within an entry ({\uc1\u24494 ?}, one for each
        // character of a Chinese name) does not end its name.
        commitFontName();
    } else if ((closed.dest == Destination::ListTable ||
                closed.dest == Destination::ListOverrideTable) &&
               state().dest != closed.dest) {
        finishListTable();
    } else if (closed.dest == Destination::Picture && state().dest != Destination::Picture) {
        // Only the picture's own words are kept: text before \pict in its group has been read
        // as text already.
        const QByteArrayView source =
            QByteArrayView(m_data).sliced(m_picture.source, end - m_picture.source);
        const ShownPicture shown = showPicture(m_picture, source, ++m_pictures);
        m_picture = Picture();
        if (state().dest == Destination::Text) {
            if (!m_paragraphStarted)
                startParagraph();
            flushText();
            m_handler.setInTable(closed.para.inTable || m_rowOpen);
            m_handler.image(shown.format, shown.image);
            m_paragraphHasContent = true;
        }
    }
}

void Interpreter::controlWord(const Token &token)
{
    const Keyword *k = findKeyword(token.data, token.length);
    if (state().starred) {
        // {\*\name ...}: a destination that may be ignored when it is not known.
        state().starred = false;
        if (!k || (k->kind != Keyword::IsDestination && !k->readStarred)) {
            setDestination(Destination::Skip, token.offset);
            return;
        }
    }
    // Any control word ends the characters that stand in for a \uN.
    m_fallbackLeft = 0;
    if (!k)
        return;
    if (state().dest == Destination::UprAnsi &&
        !(k->kind == Keyword::IsAction && k->value == int(Action::Ud)))
        return;
    keyword(*k, token);
}

void Interpreter::keyword(const Keyword &k, const Token &token)
{
    const int parameter = token.hasParameter ? token.parameter : k.defaultValue;
    switch (k.kind) {
    case Keyword::IsProperty:
        k.apply(state(), parameter);
        state().charSet |= charPropertiesSet(k);
        break;
    case Keyword::IsSymbol:
        put(QChar(k.value));
        break;
    case Keyword::IsDestination:
        setDestination(Destination(k.value), token.offset);
        break;
    case Keyword::IsAction:
        if (k.value != int(Action::Unicode) || token.hasParameter)
            action(k.value, token, parameter);
        break;
    }
    recordStyleKeyword(k, parameter);
}

namespace
{

// Where a destination may begin; the parts of a list level may begin in the override table as
// well, where an override gives a level a format of its own.
Destination parentOf(Destination dest)
{
    switch (dest) {
    case Destination::LevelText:
    case Destination::LevelNumbers:
    case Destination::LevelMarker:
        return Destination::ListTable;
    case Destination::PnTextBefore:
    case Destination::PnTextAfter:
        return Destination::Pn;
    default:
        return Destination::Text;
    }
}

} // namespace

void Interpreter::setDestination(Destination dest, qsizetype offset)
{
    // Past the depth limit groups share one state, which a destination must not change: the
    // group is skipped on its own, and the text around it is still read.
    if (m_excessDepth > 0 && dest != Destination::Text) {
        --m_excessDepth;
        m_skipDepth = 1;
        return;
    }
    // A field in another's instruction shows its result there, not its own instruction.
    if (dest == Destination::FieldInstruction && state().dest == Destination::FieldInstruction) {
        state().nestedInstruction = true;
        return;
    }
    // Body destinations (field results, shapes) only count inside the body; a table or
    // picture never turns into body text. The parts of a list level belong to the list table,
    // those of a \pn to it.
    const Destination here =
        state().dest == Destination::ListOverrideTable ? Destination::ListTable : state().dest;
    if (dest != Destination::Skip && here != parentOf(dest))
        return;
    if (dest == Destination::Shape || dest == Destination::TextBox) {
        dest = shapeDestination(dest);
        if (dest == Destination::Text)
            return;
    }
    if (dest == Destination::Picture) {
        m_picture = Picture();
        m_picture.source = offset;
    }
    if (dest == Destination::FontTable) {
        m_fontName.clear();
        m_fontTableDepth = qsizetype(m_stack.size());
    }
    if (dest == Destination::ColorTable)
        m_colorGiven = false;
    if (dest == Destination::Pn)
        m_pn = PnList();
    if (dest == Destination::FieldInstruction)
        m_fieldInstruction.clear();
    // A label written before one of the header's tables belongs to no paragraph.
    if (dest == Destination::FontTable || dest == Destination::ColorTable ||
        dest == Destination::StyleSheet || dest == Destination::ListTable ||
        dest == Destination::ListOverrideTable)
        m_label.clear();
    state().dest = dest;
}

// Read, a shape's description and its text box are groups of the body, and a shape with a text
// box does not show its fallback; skipped, they are nothing.
Destination Interpreter::shapeDestination(Destination dest)
{
    if (m_textBoxes == TextBoxes::Skip) {
        m_skippedShapes = true;
        return Destination::Skip;
    }
    m_shapeHasText = dest == Destination::TextBox;
    return Destination::Text;
}

void Interpreter::action(int a, const Token &token, int value)
{
    // A picture that cannot be shown is written back as it was read, so nothing in it may
    // change how the text around it reads (a code page, the default font, a pending \uN).
    if (state().dest == Destination::Picture) {
        pictureAction(a, value);
        return;
    }
    switch (Action(a)) {
    case Action::Par:
        endParagraph();
        break;
    case Action::PageBreak:
        pageBreak();
        break;
    case Action::PageNumber:
        putText(pageNumber());
        break;
    case Action::Unicode:
        unicode(value);
        break;
    case Action::FootnoteMark:
        putNoteMark();
        break;
    case Action::FootnoteFormat:
        m_footnoteFormat = value;
        break;
    case Action::EndnoteFormat:
        m_endnoteFormat = value;
        break;
    case Action::UnicodeSkip:
        state().uc = qBound(0, value, 64);
        break;
    case Action::Plain:
        state().chr = CharState();
        state().charSet = 0;
        state().runType = RunType::Unmarked;
        state().bytesFont = -1;
        break;
    case Action::Pard:
        state().para = ParaState();
        break;
    case Action::DefaultFont:
        m_tables.setDefaultFont(value);
        break;
    case Action::AnsiCodePage:
        if (value > 0)
            m_ansiCodePage = value;
        break;
    case Action::CharsetMac:
        m_ansiCodePage = 10000;
        break;
    case Action::CharsetPc:
        m_ansiCodePage = 437;
        break;
    case Action::CharsetPca:
        m_ansiCodePage = 850;
        break;
    case Action::ParagraphStyle:
    case Action::CharacterStyle:
        applyStyle(Action(a), value);
        break;
    case Action::StyleBasedOn:
        if (state().dest == Destination::StyleSheet && state().style >= 0)
            m_styleEntry.basedOn = value;
        break;
    case Action::Field:
        if (state().dest == Destination::Text) {
            state().field = true;
            m_fieldShown.clear();
            m_textBeforeResult = m_textCount;
        } else if (state().dest == Destination::FieldInstruction) {
            // "GOTOBUTTON _Toc1{\field ...}": the result of a field in an instruction is a
            // word of its own.
            putRaw(QChar(NestedFieldStart));
        }
        break;
    case Action::FieldResult:
        if (state().dest == Destination::Text) {
            state().fieldResult = true;
            m_textBeforeResult = m_textCount;
        }
        break;
    case Action::ShapeResult:
        if (state().dest == Destination::Text && m_shapeHasText)
            setDestination(Destination::Skip, token.offset);
        else if (state().dest == Destination::Text)
            state().shapeResult = true;
        m_shapeHasText = false;
        break;
    case Action::Upr:
        state().uprOuter = state().dest;
        state().dest = Destination::UprAnsi;
        break;
    case Action::Ud:
        if (state().dest == Destination::UprAnsi)
            state().dest = state().uprOuter;
        break;
    default:
        tableAction(a, value);
        pictureAction(a, value);
        listAction(a, value);
        rowAction(a, value);
        break;
    }
}

// \f sets the font of the kind of text that the run holds, \af the font of the kind that the
// run names. Of a character's fonts the reader keeps two: that of single-byte and most other
// text, and that of double-byte text. The associated font of right-to-left text is not kept.
void Interpreter::setRunFont(GroupState &s, Action kind, int font)
{
    if (kind == Action::Font)
        s.bytesFont = s.runType == RunType::DoubleByte ? font : -1;
    if (s.runType == RunType::DoubleByte) {
        s.chr.doubleByteFont = font;
        s.charSet |= charProperty(&CharState::doubleByteFont);
    } else if (kind == Action::Font || s.runType != RunType::RightToLeft) {
        s.chr.font = font;
        s.charSet |= charProperty(&CharState::font);
    }
}

// Actions of the body's tables and of the font and colour tables.
void Interpreter::tableAction(int a, int value)
{
    const Destination dest = state().dest;
    switch (Action(a)) {
    case Action::Cell:
        if (dest == Destination::Text) {
            if (!m_paragraphStarted)
                startParagraph();
            flushText();
            m_handler.endCell(Tables::blockFormat(state().para));
            m_paragraphStarted = false;
        }
        break;
    case Action::Row:
        if (dest == Destination::Text) {
            flushText();
            m_handler.endRow(m_cellMerges);
            m_rowOpen = false;
        }
        break;
    case Action::Font:
        if (dest == Destination::FontTable) {
            commitFontName();
            m_fontId = value;
            m_tables.font(value);
        } else if (dest == Destination::ListTable || dest == Destination::ListOverrideTable) {
            if (ListLevel *level = m_lists.readingLevel())
                level->font = value;
        } else {
            setRunFont(state(), Action::Font, value);
        }
        break;
    case Action::FontCharset:
        if (dest == Destination::FontTable && !m_tables.font(m_fontId).pageFromName)
            m_tables.font(m_fontId).codePage = codePageForCharset(value);
        break;
    case Action::FontCodePage:
        if (dest == Destination::FontTable && value > 0 && !m_tables.font(m_fontId).pageFromName)
            m_tables.font(m_fontId).codePage = value;
        break;
    case Action::Red:
    case Action::Green:
    case Action::Blue:
        if (dest == Destination::ColorTable) {
            int &component = a == int(Action::Red)     ? m_red
                             : a == int(Action::Green) ? m_green
                                                       : m_blue;
            component = qBound(0, value, 255);
            m_colorGiven = true;
        }
        break;
    default:
        break;
    }
}

void Interpreter::pictureAction(int a, int value)
{
    if (state().dest != Destination::Picture)
        return;
    Picture &p = m_picture;
    switch (Action(a)) {
    case Action::PictureKind:
        p.kind = PictureKind(value);
        break;
    case Action::PictureWidth:
        p.width = value;
        break;
    case Action::PictureHeight:
        p.height = value;
        break;
    case Action::PictureGoalWidth:
        p.goalWidth = value;
        break;
    case Action::PictureGoalHeight:
        p.goalHeight = value;
        break;
    case Action::PictureScaleX:
        p.scaleX = value > 0 ? value : 100;
        break;
    case Action::PictureScaleY:
        p.scaleY = value > 0 ? value : 100;
        break;
    default:
        break;
    }
}

void Interpreter::controlSymbol(char symbol)
{
    switch (symbol) {
    case '*':
        state().starred = true;
        return;
    case '\r':
    case '\n':
        m_fallbackLeft = 0;
        endParagraph();
        return;
    case '\\':
    case '{':
    case '}':
        // Escaped characters are text, and may be the trail byte of a double-byte one.
        if (readsCharacters(state().dest))
            byte(uchar(symbol));
        return;
    case '~':
    case '-':
    case '_':
        if (!skippingFallback())
            put(QChar(symbol == '~' ? 0xa0 : symbol == '-' ? 0xad : 0x2011));
        return;
    default:
        return;
    }
}

// The text has no pages: a page break before a paragraph's content is nothing (Word writes one
// there before a chapter's heading, whose label must not go to an empty paragraph), one within a
// paragraph a line break. The breaks are counted for the page numbers.
void Interpreter::pageBreak()
{
    ++m_pageBreaks;
    if (state().dest == Destination::Text && m_paragraphStarted)
        put(QChar(QChar::LineSeparator));
}

// The number of the page that text without a stored page number is on, as far as the file's
// own page breaks tell: right on the first page and for reports that break their pages
// themselves.
QString Interpreter::pageNumber() const
{
    return QString::number(m_pageBreaks + 1);
}

void Interpreter::putText(const QString &text)
{
    for (const QChar c : text)
        put(c);
}

// Note bodies are not kept; their marks in the text are, as numbers. Footnotes and endnotes
// are counted apart, each in its own format.
void Interpreter::putNoteMark()
{
    const bool endnote = endnoteFollows();
    const QString mark = endnote ? formatListNumber(++m_endnotes, m_endnoteFormat)
                                 : formatListNumber(++m_footnotes, m_footnoteFormat);
    putText(mark);
}

// The mark stands before its note, "{\super\chftn}{\footnote\ftnalt ...}", and only the note
// says whether it is an endnote: a short look ahead at the bytes finds out.
bool Interpreter::endnoteFollows() const
{
    const QByteArrayView rest = QByteArrayView(m_data).sliced(m_tokens.position());
    const QByteArrayView ahead = rest.first(qMin(rest.size(), qsizetype(64)));
    qsizetype i = 0;
    auto skip = [&](const char *chars) {
        while (i < ahead.size() && ahead[i] != 0 && std::strchr(chars, ahead[i]))
            ++i;
    };
    auto take = [&](QByteArrayView word) {
        if (!ahead.sliced(i).startsWith(word))
            return false;
        i += word.size();
        return true;
    };
    skip("} \r\n");
    if (!take("{"))
        return false;
    take("\\*");
    if (!take("\\footnote"))
        return false;
    skip(" \r\n");
    return take("\\ftnalt");
}

} // namespace Rtf
