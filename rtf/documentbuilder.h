#pragma once

#include "documenthandler.h"
#include "linepieces.h"
#include "loadparts.h"

#include <QTextCursor>
#include <vector>

class QTextDocument;
class QTextTable;

namespace Rtf
{

// Puts what the interpreter reads into a QTextDocument, appending at its end with one cursor.
// Body text is collected in batches of paragraphs of one format and inserted at once.
// Table content is kept until the table is over, because RTF tells the number of columns
// only row by row; the table is then made once, at its final size.
class DocumentBuilder : public DocumentHandler
{
public:
    // With progress, the document is told of what is in it part by part (see LoadParts).
    DocumentBuilder(QTextDocument *doc, LongLines longLines,
                    const LoadParts::Progress &progress = {});
    ~DocumentBuilder() override;

    void setInTable(bool inTable) override;
    void text(const QString &text, const QTextCharFormat &format) override;
    void image(const QTextImageFormat &format, const QImage &image) override;
    void emptyParagraphMark(const QTextCharFormat &format) override;
    void endParagraph(const QTextBlockFormat &format) override;
    void endCell(const QTextBlockFormat &format) override;
    void endRow(const std::vector<quint8> &merges) override;
    void finish(const QTextBlockFormat &format) override;
    bool goOn(qsizetype read, qsizetype size) override;

    // Word's limit; cells beyond it join the last column, which keeps a hostile file from
    // making a table of rows times a huge number of columns.
    static constexpr int MaxColumns = 63;

private:
    // A run of the body text not yet inserted: [start, end) in m_pending.
    struct Run {
        int start;
        int end;
        QTextCharFormat format;
    };
    struct Item {
        enum Kind { Text, Image, BlockEnd } kind;
        QString text;
        QTextFormat format;
    };
    using Cell = std::vector<Item>;
    struct Row {
        std::vector<Cell> cells;
        std::vector<quint8> merges; // CellMerge flags by cell
    };

    void add(Item item);
    void append(const QString &text, const QTextCharFormat &format);
    void appendInPieces(const QString &text, const QTextCharFormat &format);
    void endPiece(const QTextCharFormat &format);
    void flushPending();
    void closeCell();
    void flushTable();
    void mergeCells(QTextTable *table) const;
    static bool isCovered(const Row &row, size_t c);
    static bool isEmpty(const Cell &cell);
    void joinEmptyBlock();
    static void replay(QTextCursor &cursor, const Cell &cell);

    QTextCursor m_cursor;
    LoadParts::Progress m_progress;
    qsizetype m_partEnd = LoadParts::First; // the position where the part that goes in ends
    QTextBlockFormat m_blockFormat;         // of the block the cursor is in
    QTextCharFormat m_charFormat;           // of the last run, for the paragraph marks
    QString m_pending;       // body text not yet inserted, in paragraphs of m_blockFormat
    std::vector<Run> m_runs; // its runs of one format each, in order
    bool m_inTable = false;
    const bool m_inPieces;
    qsizetype m_pieceLength = 0; // of the body text paragraph being read, since its last piece
    std::vector<Row> m_rows;
    Row m_row;
    Cell m_cell;
    bool m_cellOpen = false;
};

} // namespace Rtf
