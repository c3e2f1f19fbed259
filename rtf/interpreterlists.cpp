// The interpreter's lists: reading the list tables, and the labels of list paragraphs, which
// are made from the list table as the producer meant them, or else taken from the label text
// that the producer wrote; and the definitions of table rows.
#include "interpreter.h"

#include "keywords.h"
#include "symbolfonts.h"

namespace Rtf
{

void Interpreter::listAction(int a, int value)
{
    const Destination dest = state().dest;
    ListLevel *level = m_lists.readingLevel();
    switch (Action(a)) {
    case Action::ListBegin:
        if (dest == Destination::ListTable)
            m_lists.beginList();
        break;
    case Action::LevelBegin:
        if (dest == Destination::ListTable)
            m_lists.beginLevel();
        break;
    case Action::ListId:
        if (dest == Destination::ListTable)
            m_lists.setListId(value);
        else if (dest == Destination::ListOverrideTable)
            m_lists.setOverrideList(value);
        break;
    case Action::OverrideBegin:
        if (dest == Destination::ListOverrideTable)
            m_lists.beginOverride();
        break;
    case Action::ListNumber:
        if (dest == Destination::ListOverrideTable)
            m_lists.setOverrideNumber(value);
        else
            state().para.list = value;
        break;
    case Action::LevelFormat:
        if (dest == Destination::ListTable && level)
            level->format = value;
        break;
    case Action::LevelStart:
        if (dest == Destination::ListTable && level)
            level->startAt = value;
        break;
    case Action::LevelFollow:
        if (dest == Destination::ListTable && level)
            level->follow = value;
        break;
    default:
        break;
    }
}

void Interpreter::rowAction(int a, int value)
{
    Q_UNUSED(value);
    if (state().dest != Destination::Text)
        return;
    switch (Action(a)) {
    case Action::RowDefaults:
        m_cellMerges.clear();
        m_nextCellMerge = 0;
        m_rowOpen = true;
        break;
    case Action::CellMerge:
        m_nextCellMerge |= quint8(value);
        break;
    case Action::CellBoundary:
        if (m_cellMerges.size() < 4096)
            m_cellMerges.push_back(m_nextCellMerge);
        m_nextCellMerge = 0;
        break;
    default:
        break;
    }
}

void Interpreter::levelTextByte(unsigned char b)
{
    if (skippingFallback())
        return;
    ListLevel *level = m_lists.readingLevel();
    if (!level)
        return;
    if (state().dest == Destination::LevelNumbers)
        level->numbers.append(char(b));
    else
        level->elements.push_back({true, b});
}

// The font table is read by now, so the level texts can be decoded in their fonts.
void Interpreter::finishListTable()
{
    for (ListLevel *level : m_lists.levels())
        level->text = decodeLevelText(*level);
}

// The first element counts those that follow; the places that \levelnumbers names hold level
// numbers, which become QChar(level). Without \levelnumbers, bytes below 9 are taken as such.
QString Interpreter::decodeLevelText(const ListLevel &level)
{
    const auto &elements = level.elements;
    if (elements.empty())
        return QString();
    const int count = qMin(int(elements[0].value), int(elements.size()) - 1);
    const FontEntry *font = m_tables.findFont(level.font < 0 ? m_tables.defaultFont() : level.font);
    const int page = font && font->codePage ? font->codePage : m_ansiCodePage;
    QString text;
    for (int i = 1; i <= count; ++i) {
        const ListLevel::Element &e = elements[size_t(i)];
        const bool placeholder = level.numbers.isEmpty() ? e.isByte && e.value < Lists::MaxLevels
                                                         : level.numbers.contains(char(i));
        if (placeholder)
            text += QChar(qMin(int(e.value), Lists::MaxLevels - 1));
        else if (!e.isByte)
            text += QChar(e.value);
        else if (page == -1)
            text += QChar(0xf000 + e.value);
        else if (e.value >= 0x20)
            text += e.value < 0x80 ? QChar(e.value) : m_pages.get(page).single(uchar(e.value));
    }
    if (font) {
        if (const SymbolFontTable *table = symbolFontTable(font->name))
            text = symbolTextToUnicode(*table, text);
    }
    return text;
}

// Called before the first content of a paragraph, and at its end if it has none.
void Interpreter::startParagraph()
{
    m_paragraphStarted = true;
    const ParaState &para = state().para;
    CharState format = state().chr;
    if (para.list > 0 && m_lists.level(para.list, para.listLevel)) {
        const ListLevel *level = m_lists.level(para.list, para.listLevel);
        const FontEntry *font = m_tables.findFont(level->font);
        if (font && !symbolFontTable(font->name))
            format.font = level->font;
        putLabel(m_lists.nextLabel(para.list, para.listLevel), format);
    } else if (!m_label.isEmpty()) {
        QString label = m_label;
        const FontEntry *font =
            m_tables.findFont(m_labelState.font < 0 ? m_tables.defaultFont() : m_labelState.font);
        const SymbolFontTable *table = font ? symbolFontTable(font->name) : nullptr;
        if (table) {
            label = symbolTextToUnicode(*table, label);
        } else {
            format = m_labelState;
        }
        putLabel(label, format);
    }
    m_label.clear();
}

// A label is text of its own run; a symbol font's glyphs in it become the characters they
// show, written in the paragraph's font, since no font here draws the glyph numbers.
void Interpreter::putLabel(QString label, CharState format)
{
    if (label.isEmpty())
        return;
    flushText();
    m_text = std::move(label);
    m_textState = format;
    m_textInTable = inTable();
    flushText();
}

} // namespace Rtf
