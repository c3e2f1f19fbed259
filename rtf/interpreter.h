#pragma once

#include "codepage.h"
#include "keywords.h"
#include "lists.h"
#include "picture.h"
#include "readerstate.h"
#include "tables.h"
#include "tokenizer.h"

#include <QString>
#include <vector>

namespace Rtf
{

class DocumentHandler;
struct Keyword;

// Reads the tokens of one RTF document and tells the handler what they mean. Groups live on an
// explicit stack of bounded height, so any nesting costs neither recursion nor unbounded
// memory; every token is looked at once, so time is linear in the input.
class Interpreter
{
public:
    // Whether the text of text boxes is read, where their shapes are anchored, or skipped with
    // the shapes: the document has no place for floating text of its own.
    enum class TextBoxes : qint8 { Skip, Read };

    // Fonts the document does not name get defaultFamily. The interpreter touches nothing but
    // the handler.
    Interpreter(const QByteArray &data, const QString &defaultFamily, DocumentHandler &handler,
                TextBoxes textBoxes = TextBoxes::Skip);
    void run();
    // Whether the handler stopped the reading before the input's end.
    bool stopped() const { return m_stopped; }
    // Whether the body held shapes, whose text boxes were skipped.
    bool skippedShapes() const { return m_skippedShapes; }

    // Groups deeper than this share the state of the deepest one kept.
    static constexpr int MaxDepth = 1024;
    // Marks where a field's instruction holds another field.
    static constexpr char16_t NestedFieldStart = 0x1f;

private:
    GroupState &state() { return m_stack.back(); }
    void openGroup();
    void closeGroup(qsizetype end);
    void endDestination(const GroupState &closed, qsizetype end);
    void controlWord(const Token &token);
    void controlSymbol(char symbol);
    void keyword(const Keyword &k, const Token &token);
    void action(int action, const Token &token, int value);
    void tableAction(int action, int value);
    void pictureAction(int action, int value);
    void listAction(int action, int value);
    void rowAction(int action, int value);
    void finishListTable();
    QString decodeLevelText(const ListLevel &level);
    void levelTextByte(unsigned char b);
    void keepElement(ListLevel::Element element);
    std::vector<ListLevel::Element> *readingElements();
    QString decodeElements(const std::vector<ListLevel::Element> &elements, size_t begin, int count,
                           int font, const QByteArray *numbers);
    QString levelCharacter(const std::vector<ListLevel::Element> &elements, size_t &i, int page);
    QString pnLabel(const PnList &pn);
    void skipStrayListEntry();
    bool atLastBrace() const;
    void readFieldInstruction();
    static QString symbolCharacter(uint code, const QString &switches);
    void putFieldShown();
    static void setRunFont(GroupState &s, Action kind, int font);
    void applyStyle(Action kind, int style);
    void recordStyleKeyword(const Keyword &k, int parameter);
    void endStyle(const GroupState &closed);
    void resolveStyles();
    CharState resolvedStyle(int number, int depth);
    void putNoteMark();
    void pageBreak();
    QString pageNumber() const;
    void putText(const QString &text);
    bool endnoteFollows() const;
    void startParagraph();
    void putLabel(QString label, CharState format);
    bool inTable() { return state().para.inTable || m_rowOpen; }
    void skipToken(const Token &token);
    void finishInput();
    void commitFontName();
    void setDestination(Destination dest, qsizetype offset);
    Destination shapeDestination(Destination dest);
    void textBytes(const char *bytes, int length);
    void fastAscii(const char *bytes, int length);
    void appendAscii(const char *bytes, int length);
    void byte(unsigned char b);
    void utf8Byte(unsigned char b);
    void putUtf8Bytes();
    void cutUnfinishedCharacter();
    void unicode(int value);
    void put(QChar c);
    void colorTableText(const char *bytes, int length);
    void fontTableText(const char *bytes, int length);
    void flushText();
    void endParagraph();
    void putRaw(QChar c);
    const CharState &runState(QChar c);
    bool beginRun(QChar c);
    bool skippingFallback();
    int codePage();

    Tokenizer m_tokens;
    const QByteArray &m_data;
    DocumentHandler &m_handler;
    Tables m_tables;
    CodePages m_pages;
    std::vector<GroupState> m_stack;
    int m_excessDepth = 0; // groups opened beyond MaxDepth and not yet closed
    int m_skipDepth = 0;   // groups opened inside a skipped destination
    int m_ansiCodePage = 1252;
    int m_fallbackLeft = 0; // \uN fallback characters still to skip
    int m_leadByte = -1;    // first byte of a double-byte character
    QByteArray m_utf8Bytes; // the first bytes of a character in UTF-8 (code page 65001)
    char16_t m_highSurrogate = 0;
    ParaState m_lastPara; // of the last paragraph, for the one that no \par ends

    QString m_text; // the run being collected, in m_textState
    CharState m_textState;
    bool m_textInTable = false;

    int m_fontId = 0;               // the font table entry being read
    qsizetype m_fontTableDepth = 0; // of the font table's group: its entries are one deeper
    QString m_fontName;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    Lists m_lists;
    QString m_label; // what \listtext or \pntext holds for the next paragraph
    CharState m_labelState;
    int m_labelList = -1;               // the list of the paragraph that the label was written in
    bool m_paragraphStarted = false;    // its label, if any, is out
    bool m_paragraphHasContent = false; // text, a label or a picture
    bool m_stopped = false;
    const TextBoxes m_textBoxes;
    bool m_skippedShapes = false;
    bool m_shapeHasText = false;   // the shape being read has a text box: its fallback is not shown
    bool m_ended = false;          // the document's group closed at the file's last brace
    PnList m_pn;                   // the \pn being read
    std::vector<PnList> m_pnLists; // every \pn read, by the place that ParaState::pn names
    int m_pnNumber = 0;            // the number of the last numbered \pn paragraph
    bool m_pnLast = false;         // the paragraph before was a numbered \pn one

    std::vector<quint8> m_cellMerges; // of the row being defined: CellMerge flags by cell
    quint8 m_nextCellMerge = 0;
    bool m_rowOpen = false; // between \trowd and \row every paragraph is in the table

    // A field's instruction, read for what the field shows when its result is empty.
    QString m_fieldInstruction;
    QString m_fieldShown;   // what a field shows when it has no result
    qint64 m_textCount = 0; // characters put into the document so far
    qint64 m_textBeforeResult = 0;

    // The paragraph styles of the stylesheet as it is read: what each entry says, in order, to
    // be laid over the style it is based on once all are read.
    struct StyleEntry {
        int basedOn = -1;
        bool character = false; // a character style (\cs): kept apart, as it gives nothing
        std::vector<std::pair<const Keyword *, int>> keywords;
    };
    StyleEntry m_styleEntry; // the entry being read
    QHash<int, StyleEntry> m_styleEntries;
    QHash<int, CharState> m_styles; // the character properties that the styles come to
    bool m_lastDoubleByte = false;  // the paragraph's last character is in the double-byte font
    CharState m_runState;           // what runState() gives when it is not the group's own

    Picture m_picture;
    int m_pictures = 0;
    int m_footnotes = 0;
    int m_pageBreaks = 0;
    int m_endnotes = 0;
    int m_footnoteFormat = 0; // as \levelnfc: 1, 2, 3 ...
    int m_endnoteFormat = 2;  // i, ii, iii ...
};

} // namespace Rtf
