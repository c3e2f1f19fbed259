#include "documentcontent.h"

#include "documentsearch.h"
#include "rtf/joinedlines.h"
#include "rtf/linepieces.h"
#include "rtf/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace
{

// Fills the document with undo switched off; switching it back on starts a fresh history.
void replaceWithoutUndo(QTextDocument *doc, const std::function<void()> &fill)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    fill();
    doc->setUndoRedoEnabled(undo);
}

// Each paragraph remembers its own line end, so that a file with mixed line ends, or with
// characters that end a paragraph, is written back as it was; a piece of a long line has its
// paragraph end marked as one that continues the line. lineEnds holds the end of each
// paragraph but the last, in order.
void keepLineEnds(QTextDocument *doc, const QVector<TextFileFormat::LineEnd> &lineEnds)
{
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    int line = 0;
    for (QTextBlock block = doc->begin(); block.isValid() && line < lineEnds.size();
         block = block.next()) {
        const TextFileFormat::LineEnd end = lineEnds.at(line++);
        if (end != TextFileFormat::Continued) {
            block.setUserState(end);
            continue;
        }
        const int paragraphEnd = block.position() + block.length() - 1;
        cursor.setPosition(paragraphEnd);
        cursor.setPosition(paragraphEnd + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(LinePieces::mark());
    }
    cursor.endEditBlock();
}

// Joins the lines of the text into paragraphs (see JoinedLines). A save writes each line
// separator back as the file's usual line end, so only lines that end in it are joined; a
// paragraph ends after at most linesPerParagraph lines, or once it holds unitsPerParagraph
// units, so a keystroke still lays out only a few short lines. The choice depends only on the
// text before each line end, so the beginning of a text is grouped as the whole of it is.
// Returns the line ends of the paragraphs, as keepLineEnds takes them.
constexpr int linesPerParagraph = 16;
constexpr qsizetype unitsPerParagraph = 1000;

QVector<TextFileFormat::LineEnd> groupLines(DecodedText *decoded)
{
    QVector<TextFileFormat::LineEnd> paragraphEnds;
    paragraphEnds.reserve(decoded->lineEnds.size() / linesPerParagraph + 1);
    QChar *units = decoded->text.data();
    const QStringView text(decoded->text);
    qsizetype paragraphStart = 0;
    int lines = 0;
    qsizetype line = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1)) {
        const TextFileFormat::LineEnd end = decoded->lineEnds.at(line++);
        const bool joins = end == decoded->format.lineEnd && ++lines < linesPerParagraph &&
                           at - paragraphStart < unitsPerParagraph;
        if (joins) {
            units[at] = QChar::LineSeparator;
            continue;
        }
        paragraphEnds.append(end);
        paragraphStart = at + 1;
        lines = 0;
    }
    return paragraphEnds;
}

// The line ends of the text's paragraphs: lines joined into paragraphs where longLines says
// the document is edited.
QVector<TextFileFormat::LineEnd> paragraphsOf(DecodedText *decoded, LongLines longLines)
{
    if (longLines != LongLines::InPieces)
        return decoded->lineEnds;
    TextFile::splitLongLines(decoded, LinePieces::longest);
    return groupLines(decoded);
}

// Where a part of the text that starts at from and may reach to ends: after its last line end, so
// that no paragraph is made of two inserts, or, in a line longer than a part, not between the
// two halves of a surrogate pair.
qsizetype partEnd(const QString &text, qsizetype from, qsizetype length)
{
    const qsizetype to = from + length;
    if (to >= text.size())
        return text.size();
    const qsizetype lineEnd = QStringView(text).mid(from, length).lastIndexOf(u'\n');
    if (lineEnd >= 0)
        return from + lineEnd + 1;
    return text.at(to - 1).isHighSurrogate() ? to + 1 : to;
}

// Whether the document holds the beginning of the text, whose paragraphs end in '\n'.
bool holdsBeginningOf(const QTextDocument &doc, const QString &text)
{
    QString held = doc.toRawText();
    held.replace(QChar::ParagraphSeparator, u'\n');
    return text.startsWith(held);
}

// Fills the document with text part by part, telling progress after each part; false when progress
// asked to stop, the document then left empty.
bool setPlainTextInParts(QTextDocument *doc, const QString &text,
                         const DocumentContent::Progress &progress, qsizetype shown)
{
    qsizetype from = shown;
    if (!shown || !holdsBeginningOf(*doc, text)) {
        doc->setPlainText(QString());
        from = 0;
    }
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    for (qsizetype length = from ? LoadParts::next(from) : LoadParts::First; from < text.size();
         length = LoadParts::next(from)) {
        const qsizetype to = partEnd(text, from, length);
        cursor.insertText(text.mid(from, to - from));
        doc->setModified(false); // what is read in is no change
        from = to;
        if (!progress(int(from * 100 / text.size()))) {
            doc->setPlainText(QString());
            return false;
        }
    }
    return true;
}

TextFileFormat readPlainText(QTextDocument *doc, DecodedText decoded, DocumentSearch *search,
                             LongLines longLines, const DocumentContent::Progress &progress,
                             qsizetype shown)
{
    const QVector<TextFileFormat::LineEnd> paragraphEnds = paragraphsOf(&decoded, longLines);
    JoinedLines::setHeld(doc, paragraphEnds.size() < decoded.lineEnds.size());
    const bool ownEnds = std::any_of(paragraphEnds.cbegin(), paragraphEnds.cend(),
                                     [&](auto end) { return end != decoded.format.lineEnd; });
    replaceWithoutUndo(doc, [&] {
        if (!progress || decoded.text.size() <= LoadParts::First)
            doc->setPlainText(decoded.text);
        else if (!setPlainTextInParts(doc, decoded.text, progress, shown))
            return;
        if (ownEnds)
            keepLineEnds(doc, paragraphEnds);
    });
    // The decoded text is the document's text when each of its '\n' made one paragraph end
    // and nothing else did.
    if (search && doc->blockCount() == paragraphEnds.size() + 1)
        search->adoptText(decoded.text);
    return decoded.format;
}

// The line end that the paragraph of block came with, or the file's usual one.
TextFileFormat::LineEnd lineEndOf(const QTextBlock &block, const TextFileFormat &format)
{
    const int state = block.userState();
    const bool ownEnd = state >= TextFileFormat::CrLf && state <= TextFileFormat::EndOfFrame;
    return ownEnd ? TextFileFormat::LineEnd(state) : format.lineEnd;
}

// Sets line to the text of the paragraph without its pictures, which have no plain-text form.
// The character that stands for a picture is text like any other where it has no picture.
void textWithoutPictures(const QTextBlock &block, QString *line)
{
    *line = block.text();
    if (!line->contains(QChar::ObjectReplacementCharacter))
        return;
    line->clear();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().objectType() == QTextFormat::NoObject)
            line->append(fragment.text());
    }
}

// Hands every line of the document to the sink: each paragraph, split where it holds a line
// break, with the line end it came with. A paragraph that ended in a character of its own
// gets that character back at the end of its text.
void forEachLine(const QTextDocument &doc, const TextFileFormat &format,
                 const TextFile::LineSink &sink)
{
    const char *defaultEnd = TextFile::lineEndBytes(format.lineEnd);
    QString line;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The last paragraph and a piece of a long line end without a line end.
        const bool noEnd = !block.next().isValid() || LinePieces::continuesInNext(block);
        const TextFileFormat::LineEnd end = lineEndOf(block, format);
        const char16_t endCharacter = noEnd ? 0 : TextFile::lineEndCharacter(end);
        textWithoutPictures(block, &line);
        const qsizetype textSize = line.size();
        if (endCharacter)
            line.append(QChar(endCharacter));
        // The line breaks inside the paragraph (pasted rich text brings them) split it; its end
        // character, which can be a U+2028 as well, stays at the end of its last line.
        qsizetype from = 0;
        for (qsizetype at = line.indexOf(QChar::LineSeparator); at >= 0 && at < textSize;
             at = line.indexOf(QChar::LineSeparator, from)) {
            sink(QStringView(line).mid(from, at - from), defaultEnd);
            from = at + 1;
        }
        sink(QStringView(line).mid(from),
             noEnd || endCharacter ? nullptr : TextFile::lineEndBytes(end));
    }
}

void writePlainText(const QTextDocument &doc, const TextFileFormat &format,
                    TextFileFormat::Encoding *used, const ByteSink &bytes)
{
    TextFile::encodeTo([&](const TextFile::LineSink &sink) { forEachLine(doc, format, sink); },
                       format, used, bytes);
}

} // namespace

namespace DocumentContent
{

TextFileFormat read(QTextDocument *doc, FileContent content, bool plainText, DocumentSearch *search,
                    LongLines longLines, const Progress &progress, qsizetype shown)
{
    // The RTF reader fills the document with undo switched off itself.
    if (!plainText && !content.plainText && Rtf::read(content.bytes, doc, longLines, progress)) {
        JoinedLines::setHeld(doc, false);
        return TextFileFormat();
    }
    return readPlainText(doc, content.takePlainText(), search, longLines, progress, shown);
}

qsizetype showBeginning(QTextDocument *doc, const QByteArray &bytes, LongLines longLines)
{
    // Whole lines only, so that the beginning decodes as the whole file does, unless the file
    // is read in another encoding after all.
    const qsizetype lineEnd = bytes.lastIndexOf('\n', LoadParts::First - 1);
    if (bytes.size() <= LoadParts::First || lineEnd < 0)
        return 0;
    DecodedText beginning = TextFile::decode(bytes.left(lineEnd + 1));
    paragraphsOf(&beginning, longLines);
    beginning.text.truncate(beginning.text.lastIndexOf(u'\n') + 1);
    replaceWithoutUndo(doc, [&] {
        doc->setPlainText(beginning.text);
        doc->setModified(false);
    });
    return beginning.text.size();
}

QByteArray write(const QTextDocument &doc, bool plainText, const TextFileFormat &format,
                 TextFileFormat::Encoding *used)
{
    QByteArray bytes;
    writeTo(doc, plainText, format, used, [&](QByteArrayView piece) { bytes += piece; });
    return bytes;
}

void writeTo(const QTextDocument &doc, bool plainText, const TextFileFormat &format,
             TextFileFormat::Encoding *used, const ByteSink &sink)
{
    if (used)
        *used = format.encoding;
    if (plainText)
        writePlainText(doc, format, used, sink);
    else
        Rtf::writeTo(doc, sink);
}

} // namespace DocumentContent
