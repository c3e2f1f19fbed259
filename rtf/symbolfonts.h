#pragma once

#include <QString>

namespace Rtf
{

// The glyphs 0x20 to 0xFF of one symbol font, as Unicode characters (0: none).
struct SymbolFontTable {
    const char *name; // lower case, without spaces
    char32_t characters[224];
};
extern const SymbolFontTable symbolFontTables[];
extern const int symbolFontTableCount;

// Symbol fonts number their glyphs instead of encoding characters, and a reader keeps such a
// glyph as U+F000 plus its number, which no font on Linux draws. These give the Unicode
// character that the glyph shows, for the fonts where a standard mapping exists (Symbol,
// Wingdings 1-3, Webdings, Zapf Dingbats).
const SymbolFontTable *symbolFontTable(const QString &family);
// The text with every U+F020 to U+F0FF that the font's table knows replaced by its character.
QString symbolTextToUnicode(const SymbolFontTable &table, const QString &text);

} // namespace Rtf
