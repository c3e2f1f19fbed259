#pragma once

#include "readerstate.h"

namespace Rtf
{

// What the interpreter does with a control word it knows.
enum class Action : qint8 {
    // Text
    Par, // end of paragraph (\par, \sect, \nestcell inside tables ...)
    PageBreak,
    PageNumber, // \chpgn
    Cell,
    Row,
    FootnoteMark,   // the number of the footnote
    FootnoteFormat, // how footnotes and endnotes are numbered: a \levelnfc format
    EndnoteFormat,
    Unicode,     // \uN
    UnicodeSkip, // \ucN
    // Properties that need more than the group state
    Plain,
    Pard,
    Font,
    DefaultFont,
    AnsiCodePage,
    CharsetMac, // \mac, \pc, \pca: the character set of the whole document
    CharsetPc,
    CharsetPca,
    // Font and colour tables
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // Pictures
    PictureKind,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    // \upr and its \ud
    Upr,
    Ud,
    // Lists
    ListBegin,
    LevelBegin,
    ListId,
    OverrideBegin,
    OverrideLevel,     // \lfolevel
    OverrideStartAt,   // \listoverridestartat
    OverrideSoftStart, // Nisus's \nisuslistsoftoverridestartat: no start after all
    ListNumber,        // \ls: a paragraph's list, or the number an override gives its list
    LevelFormat,
    LevelStart,
    LevelFollow,
    LevelPicture,
    AssociatedFont, // \afN
    PnBullet,       // \pnlvlblt
    PnNumber,       // \pnlvlbody, \pnlvlN
    PnFormat,
    PnStart,
    PnFont,
    FieldResult,
    Field,
    ShapeResult,    // \shprslt: what readers that do not know shapes show of one
    ParagraphStyle, // \sN
    CharacterStyle, // \csN
    StyleBasedOn,   // \sbasedonN
    // Table rows' definitions
    RowDefaults,
    NestedRowProperties, // \nesttableprops
    CellMerge,
    CellBoundary,
};

struct Keyword {
    enum Kind : qint8 { IsProperty, IsSymbol, IsDestination, IsAction };
    const char *name;
    Kind kind;
    // Property: applies the parameter (or defaultValue when none) to the group state.
    void (*apply)(GroupState &, int);
    int defaultValue;
    // Symbol: the character; Destination: a Destination; Action: an Action.
    int value;
    // An action that may begin a group starred ({\*\fldrslt ...}) and is read all the same;
    // other starred groups that are not destinations of ours are skipped.
    bool readStarred = false;
};

// The keyword of that name, or nullptr for a control word that the reader ignores.
const Keyword *findKeyword(const char *name, int length);
// The character properties that a property keyword sets.
CharProperties charPropertiesSet(const Keyword &k);

// Picture kinds that \pict can carry.
enum class PictureKind : qint8 { Unknown, Png, Jpeg, Other };

} // namespace Rtf
