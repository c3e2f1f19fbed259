#pragma once

#include "rtf.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextCharFormat>
#include <functional>
#include <vector>

#include <QTextFrame>

class QTextDocument;
class QTextTable;
class QTextTableCell;
class QTextImageFormat;

namespace Rtf
{

// The character properties that the writer puts into RTF, resolved against the document's
// default font. Indexes point into the writer's font and colour tables; 0 is the default
// font and the automatic colour.
struct WrittenChar {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    int underline = QTextCharFormat::NoUnderline;
    int verticalAlign = QTextCharFormat::AlignNormal;
    int capitals = QFont::MixedCase;
    int raised = 0; // half points, negative for lowered text
    int foreground = 0;
    int background = 0;
};

// Writes a QTextDocument as RTF: a first pass collects the fonts and colours in order of
// first use, the second writes every frame, block and fragment, giving each run's properties
// as changes from the run before. The same document always gives the same bytes.
class Writer
{
public:
    // The sink receives the RTF in pieces of about a megabyte, in order.
    Writer(const QTextDocument &doc, const ByteSink &sink);
    void write();

private:
    void collect(const QTextFrame *frame);
    void collectFormat(const QTextCharFormat &format);
    void writeHeader();
    void handOver(qsizetype atLeast);
    void writeFrame(const QTextFrame *frame);
    void writeTable(const QTextTable *table);
    void writeCell(const QTextTableCell &cell);
    static QByteArray cellMergeWords(const QTextTableCell &cell, int r, int c);
    static void collectBlocks(QTextFrame::iterator it, std::vector<QTextBlock> &blocks);
    void writeBlock(const QTextBlock &block, bool inTable);
    void writeParagraphProperties(const QTextBlockFormat &format, bool inTable);
    void writeParagraphProperties(const QByteArray &props);
    static QByteArray paragraphWords(const QTextBlockFormat &format, bool inTable);
    void writeFormat(const WrittenChar &w);
    void writeText(QStringView text);
    void writeImage(const QTextImageFormat &format);

    QString family(const QTextCharFormat &format) const;
    qreal pointSize(const QTextCharFormat &format) const;
    WrittenChar resolve(const QTextCharFormat &format) const;

    // What the writer needs of one of the document's character formats.
    struct ResolvedFormat {
        bool image = false;
        WrittenChar chars;
    };
    ResolvedFormat resolved(const QTextFragment &fragment);
    const QByteArray &paragraphProperties(const QTextBlock &block, bool inTable);
    int colorIndex(const QBrush &brush) const;

    const QTextDocument &m_doc;
    const bool m_linesEndParagraphs; // the document holds lines joined into paragraphs
    const ByteSink &m_sink;
    QByteArray m_out; // what is written and not yet handed over
    QStringList m_fonts;
    std::vector<QColor> m_colors; // from index 1
    WrittenChar m_char;
    QSet<int> m_collected;                 // character format indexes seen by collect()
    QHash<int, ResolvedFormat> m_resolved; // by the document's format index
    QHash<int, QByteArray> m_paragraphs;   // by block format index, twice over for tables
    QByteArray m_para;
};

// RTF for text: ASCII as it is, \, { and } escaped, other characters as \'hh in Windows-1252
// where it has them, else as \uN? (surrogate pairs as two).
void appendRtfText(QByteArray &out, QStringView text);

} // namespace Rtf
