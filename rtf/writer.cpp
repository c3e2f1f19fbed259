#include "writer.h"

#include "joinedlines.h"
#include "linepieces.h"
#include "tables.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace Rtf
{

namespace
{

// The table's columns share a text width of 6.25 inches.
constexpr int TableWidth = 9000;

QByteArray alignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    return QByteArray();
}

QByteArray lengthWord(const char *word, qreal pixels)
{
    const int twips = pixelsToTwips(pixels);
    return twips ? QByteArray(word) + QByteArray::number(twips) : QByteArray();
}

// A font name in the font table, where a ';' would end it.
void appendFontName(QByteArray &out, QStringView name)
{
    qsizetype from = 0;
    for (qsizetype semicolon = name.indexOf(u';'); semicolon >= 0;
         semicolon = name.indexOf(u';', from)) {
        appendRtfText(out, name.mid(from, semicolon - from));
        out += "\\'3b";
        from = semicolon + 1;
    }
    appendRtfText(out, name.mid(from));
}

} // namespace

// A large document goes to the sink piece by piece instead of being made whole first.
constexpr qsizetype PieceSize = 1024 * 1024;

Writer::Writer(const QTextDocument &doc, const ByteSink &sink)
    : m_doc(doc), m_linesEndParagraphs(JoinedLines::held(doc)), m_sink(sink)
{
    m_fonts.append(doc.defaultFont().family());
}

void Writer::write()
{
    collect(m_doc.rootFrame());
    writeHeader();
    writeFrame(m_doc.rootFrame());
    m_out += "}\r\n";
    handOver(1);
}

// Hands what is written to the sink once it is at least atLeast bytes.
void Writer::handOver(qsizetype atLeast)
{
    if (m_out.size() < atLeast)
        return;
    m_sink(m_out);
    m_out.resize(0); // keeps the buffer for the next piece
}

void Writer::collect(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame()) {
            collect(it.currentFrame());
            continue;
        }
        // Each format is looked at once, where it is first used.
        for (auto f = it.currentBlock().begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            const int index = fragment.charFormatIndex();
            if (m_collected.contains(index))
                continue;
            m_collected.insert(index);
            collectFormat(fragment.charFormat());
        }
    }
}

void Writer::collectFormat(const QTextCharFormat &format)
{
    if (format.isImageFormat())
        return;
    const QString name = family(format);
    if (!m_fonts.contains(name))
        m_fonts.append(name);
    for (const QBrush &brush : {format.foreground(), format.background()}) {
        if (brush.style() != Qt::NoBrush && colorIndex(brush) == 0)
            m_colors.push_back(brush.color().toRgb());
    }
}

void Writer::writeHeader()
{
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendFontName(m_out, m_fonts[i]);
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (const QColor &c : m_colors) {
        m_out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                 "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    m_out += "}\r\n\\viewkind4\\pard\\plain\r\n";
}

void Writer::writeFrame(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        const QTextFrame *child = it.currentFrame();
        if (const QTextTable *table = qobject_cast<const QTextTable *>(child)) {
            writeTable(table);
        } else if (child) {
            writeFrame(child);
        } else {
            const QTextBlock block = it.currentBlock();
            writeBlock(block, false);
            // Every paragraph but the document's last one ends with \par; a piece of a long
            // line goes on in the next one.
            if (block.next().isValid() && !LinePieces::continuesInNext(block))
                m_out += "\\par\r\n";
        }
        handOver(PieceSize);
    }
}

void Writer::writeTable(const QTextTable *table)
{
    const int columns = table->columns();
    for (int r = 0; r < table->rows(); ++r) {
        m_out += "\\trowd\\trgaph108";
        for (int c = 0; c < columns; ++c) {
            m_out += cellMergeWords(table->cellAt(r, c), r, c);
            m_out += "\\cellx" + QByteArray::number(TableWidth * (c + 1) / columns);
        }
        m_out += "\r\n";
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A merged cell is written once, where it starts; the cells it covers stay empty.
            if (cell.row() == r && cell.column() == c)
                writeCell(cell);
            else
                writeParagraphProperties(QTextBlockFormat(), true);
            m_out += "\\cell\r\n";
        }
        m_out += "\\row\r\n";
    }
}

// How the cell at row r and column c joins its neighbours, for a cell that spans more than one.
QByteArray Writer::cellMergeWords(const QTextTableCell &cell, int r, int c)
{
    QByteArray words;
    if (cell.row() == r && cell.rowSpan() > 1)
        words += "\\clvmgf";
    else if (cell.row() < r)
        words += "\\clvmrg";
    if (cell.column() == c && cell.columnSpan() > 1)
        words += "\\clmgf";
    else if (cell.column() < c)
        words += "\\clmrg";
    return words;
}

void Writer::writeCell(const QTextTableCell &cell)
{
    std::vector<QTextBlock> blocks;
    collectBlocks(cell.begin(), blocks);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0)
            m_out += "\\par\r\n";
        writeBlock(blocks[i], true);
    }
}

// The paragraphs of a cell, those of tables nested in it included: RTF tables are written
// one level deep.
void Writer::collectBlocks(QTextFrame::iterator it, std::vector<QTextBlock> &blocks)
{
    for (; !it.atEnd(); ++it) {
        if (it.currentFrame())
            collectBlocks(it.currentFrame()->begin(), blocks);
        else
            blocks.push_back(it.currentBlock());
    }
}

void Writer::writeBlock(const QTextBlock &block, bool inTable)
{
    writeParagraphProperties(paragraphProperties(block, inTable));
    const QString text = block.text();
    int offset = 0; // of the fragment in the paragraph's text
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int length = fragment.length();
        const QStringView fragmentText = QStringView(text).mid(offset, length);
        offset += length;
        const ResolvedFormat format = resolved(fragment);
        if (format.image) {
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            for (int i = 0; i < length; ++i)
                writeImage(image);
            continue;
        }
        // LibreOffice misplaces paragraph ends after some \\super and \\sub changes, so
        // raised and lowered runs go in groups of their own.
        const bool raised = format.chars.verticalAlign == QTextCharFormat::AlignSuperScript ||
                            format.chars.verticalAlign == QTextCharFormat::AlignSubScript;
        const WrittenChar outside = m_char;
        if (raised)
            m_out += '{';
        writeFormat(format.chars);
        writeText(fragmentText);
        if (raised) {
            m_out += '}';
            m_char = outside;
        }
    }
}

// Long documents use few paragraph formats: the words of each are put together once.
const QByteArray &Writer::paragraphProperties(const QTextBlock &block, bool inTable)
{
    const int key = block.blockFormatIndex() * 2 + (inTable ? 1 : 0);
    auto found = m_paragraphs.constFind(key);
    if (found == m_paragraphs.constEnd())
        found = m_paragraphs.insert(key, paragraphWords(block.blockFormat(), inTable));
    return *found;
}

QByteArray Writer::paragraphWords(const QTextBlockFormat &f, bool inTable)
{
    QByteArray props = "\\pard";
    if (inTable)
        props += "\\intbl";
    if (f.layoutDirection() == Qt::RightToLeft)
        props += "\\rtlpar";
    props += alignmentWord(f.alignment());
    props += lengthWord("\\li", f.leftMargin());
    props += lengthWord("\\ri", f.rightMargin());
    props += lengthWord("\\fi", f.textIndent());
    props += lengthWord("\\sb", f.topMargin());
    props += lengthWord("\\sa", f.bottomMargin());
    return props;
}

void Writer::writeParagraphProperties(const QTextBlockFormat &f, bool inTable)
{
    writeParagraphProperties(paragraphWords(f, inTable));
}

void Writer::writeParagraphProperties(const QByteArray &props)
{
    if (props == m_para)
        return;
    m_para = props;
    m_out += props;
    m_out += ' ';
}

} // namespace Rtf
