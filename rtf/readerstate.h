#pragma once

#include <QHashFunctions>
#include <type_traits>

namespace Rtf
{

// Character properties as RTF states them. Indexes refer to the font and colour tables;
// -1 means "not given" (the default font, the automatic colour).
struct CharState {
    int font = -1;
    int doubleByteFont = -1; // of East Asian text and double-byte runs; -1: font
    int halfPoints = 24;     // RTF's size when no \fs is given: 12 pt
    bool bold = false;
    bool italic = false;
    bool strike = false;
    qint8 underline = 0;     // a QTextCharFormat::UnderlineStyle
    qint8 verticalAlign = 0; // a QTextCharFormat::VerticalAlignment
    qint8 capitals = 0;      // a QFont::Capitalization
    int foreground = -1;
    int background = -1;
    int raised = 0; // \up (and \dn, negative) in half points

    bool operator==(const CharState &o) const
    {
        return font == o.font && doubleByteFont == o.doubleByteFont && halfPoints == o.halfPoints &&
               bold == o.bold && raised == o.raised && italic == o.italic && strike == o.strike &&
               underline == o.underline && verticalAlign == o.verticalAlign &&
               capitals == o.capitals && foreground == o.foreground && background == o.background;
    }
    bool operator!=(const CharState &o) const { return !(*this == o); }
};

// Calls f with each character property of CharState, always in this order.
template <typename F> void forEachCharProperty(F &&f)
{
    f(&CharState::font);
    f(&CharState::doubleByteFont);
    f(&CharState::halfPoints);
    f(&CharState::bold);
    f(&CharState::italic);
    f(&CharState::strike);
    f(&CharState::underline);
    f(&CharState::verticalAlign);
    f(&CharState::capitals);
    f(&CharState::foreground);
    f(&CharState::background);
    f(&CharState::raised);
}

// A set of character properties: a bit each, in the order of forEachCharProperty.
using CharProperties = quint16;

template <typename T> CharProperties charProperty(T CharState::*property)
{
    CharProperties bit = 1;
    CharProperties found = 0;
    forEachCharProperty([&](auto each) {
        if constexpr (std::is_same_v<decltype(each), T CharState::*>) {
            if (each == property)
                found = bit;
        }
        bit = CharProperties(bit << 1);
    });
    return found;
}

inline size_t qHash(const CharState &s, size_t seed = 0)
{
    return qHashMulti(seed, s.font, s.doubleByteFont, s.halfPoints, s.bold, s.italic, s.strike,
                      s.underline, s.verticalAlign, s.capitals, s.foreground, s.background,
                      s.raised);
}

// Paragraph properties; lengths in twips.
struct ParaState {
    enum Align : qint8 { Left, Center, Right, Justify };
    Align align = Left;
    bool inTable = false;
    bool rightToLeft = false;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int list = -1; // \ls: the list override the paragraph belongs to, -1 for none
    int listLevel = 0;
    int pn = -1; // Word 6's description of the paragraph's list (\pn), by its place; -1: none
    bool dropCap = false; // \dropcapt: the paragraph is the large first letters of the next
};

// Where the text of a group goes.
enum class Destination : qint8 {
    Text,       // the document
    Skip,       // nothing: unknown or unwanted destinations
    FontTable,  // font names
    ColorTable, // colour entries
    Picture,    // picture data
    UprAnsi,    // the 8-bit half of \upr, dropped in favour of its \ud part
    ListTable,
    ListOverrideTable,
    LevelText,    // a list level's label pattern
    LevelNumbers, // where the level numbers stand in it
    LevelMarker,  // Cocoa's form of the label pattern
    ListText,     // the label that the producer wrote before a list paragraph
    Pn,           // Word 6's list properties of a paragraph
    PnTextBefore, // the text before its number
    PnTextAfter,  // and after it
    FieldInstruction,
    StyleSheet,
    // A shape's or drawing object's description (\shpinst, \shpgrp, \do), and the text of a
    // text box in it (\shptxt, \dptxbxtext): skipped, unless text boxes are read.
    Shape,
    TextBox,
};

// Destinations whose bytes are characters, decoded through the code page of the font.
inline bool readsCharacters(Destination dest)
{
    return dest == Destination::Text || dest == Destination::FontTable ||
           dest == Destination::ListText || dest == Destination::LevelMarker ||
           dest == Destination::FieldInstruction;
}

// Destinations whose bytes and \uN are kept as they are, to be decoded later.
inline bool keepsElements(Destination dest)
{
    return dest == Destination::LevelText || dest == Destination::LevelNumbers ||
           dest == Destination::PnTextBefore || dest == Destination::PnTextAfter;
}

// What kind of text Word says the run holds: single-byte (\loch, \hich), double-byte (\dbch) or
// right-to-left (\rtlch). It decides which of the character's fonts \f and \af set. \ltrch,
// \plain and the start of a group leave it unmarked, as LibreOffice and Word do.
enum class RunType : qint8 { Unmarked, SingleByte, DoubleByte, RightToLeft };

// Everything that a group opening copies and a group closing restores.
struct GroupState {
    CharState chr;
    // The character properties that the text set itself since \plain: a paragraph style
    // gives the others.
    CharProperties charSet = 0;
    RunType runType = RunType::Unmarked;
    // The font that \f named in a double-byte run: the bytes are read in its code page until
    // another \f or \plain, whatever runs follow (as in LibreOffice).
    int bytesFont = -1;
    ParaState para;
    Destination dest = Destination::Text;
    Destination uprOuter = Destination::Text; // what \ud inside \upr returns to
    int uc = 1;                               // fallback characters after \uN
    bool starred = false;                     // the group began with \*
    bool fieldResult = false;                 // the group is a field's \fldrslt
    bool field = false;                       // the group is a \field
    bool nestedInstruction = false;           // a field's instruction inside another's
    bool nestedRow = false;   // within \nesttableprops: a nested row's definition, or its text
    bool shapeResult = false; // within \shprslt
    int style = -1;           // the style that a stylesheet entry defines
};

} // namespace Rtf
