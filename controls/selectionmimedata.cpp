#include "selectionmimedata.h"

#include "rtf/codepage.h"
#include "rtf/joinedlines.h"
#include "rtf/linepieces.h"
#include "rtf/rtf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

namespace
{

const QString htmlType = QStringLiteral("text/html");
const QString textType = QStringLiteral("text/plain");

// The positions, from the start of the range, of the paragraph ends inside it that only join
// two pieces of a long line.
QList<int> pieceEndsIn(const QTextCursor &range)
{
    QList<int> ends;
    if (!LinePieces::mayHoldPieces(*range.document()))
        return ends;
    const int start = range.selectionStart();
    for (QTextBlock block = range.document()->findBlock(start); block.isValid();
         block = block.next()) {
        const int end = block.position() + block.length() - 1;
        if (end >= range.selectionEnd())
            break;
        if (LinePieces::continuesInNext(block))
            ends.append(end - start);
    }
    return ends;
}

// The selection's plain text, the pieces of a long line joined again.
QString plainText(const QTextDocumentFragment &selected, const QList<int> &pieceEnds)
{
    QString text = selected.toPlainText();
    for (auto end = pieceEnds.crbegin(); end != pieceEnds.crend(); ++end)
        text.remove(*end, 1);
    return text;
}

// The selection's HTML: the pieces of a long line one paragraph again, and joined lines each a
// paragraph of its own.
QString joinedHtml(const QTextDocumentFragment &selected, const QList<int> &pieceEnds,
                   bool joinedLines)
{
    if (pieceEnds.isEmpty() && !joinedLines)
        return selected.toHtml();
    QTextDocument joined;
    QTextCursor cursor(&joined);
    cursor.insertFragment(selected);
    for (auto end = pieceEnds.crbegin(); end != pieceEnds.crend(); ++end) {
        cursor.setPosition(*end);
        cursor.deleteChar();
    }
    if (joinedLines)
        JoinedLines::separate(&joined);
    // As a fragment, whose HTML marks where the selection starts and ends.
    return QTextDocumentFragment(&joined).toHtml();
}

} // namespace

std::unique_ptr<QTextDocument> documentWithFont(const QFont &font)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    return document;
}

SelectionMimeData::SelectionMimeData(const QTextCursor &selection, const QFont &defaultFont)
    : m_start(selection), m_end(selection), m_defaultFont(defaultFont),
      m_joinedLines(JoinedLines::held(*selection.document()))
{
    m_start.setPosition(selection.selectionStart());
    m_end.setPosition(selection.selectionEnd());
    m_end.setKeepPositionOnInsert(true);
    // What was copied stays on the clipboard, whatever is done to the document after.
    QClipboard *clipboard = QGuiApplication::clipboard();
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && clipboard->mimeData(mode) == this)
            keepCopy();
    });
}

void SelectionMimeData::keepCopy()
{
    m_copyPieceEnds = pieceEnds();
    m_copy = selection();
    m_start = QTextCursor();
    m_end = QTextCursor();
}

QStringList SelectionMimeData::formats() const
{
    if (isEmpty())
        return {};
    return {RtfMimeType, htmlType, textType};
}

QVariant SelectionMimeData::retrieveData(const QString &mimeType, QMetaType) const
{
    if (!formats().contains(mimeType))
        return QVariant();
    // A copy never changes: what is made of it once serves every later ask (a paste asks for
    // the RTF twice, a drag at every move).
    if (!m_start.isNull())
        return make(mimeType, selection());
    auto made = m_madeOfCopy.find(mimeType);
    if (made == m_madeOfCopy.end())
        made = m_madeOfCopy.insert(mimeType, make(mimeType, m_copy));
    return made.value();
}

QVariant SelectionMimeData::make(const QString &mimeType,
                                 const QTextDocumentFragment &selected) const
{
    if (mimeType == RtfMimeType) {
        std::unique_ptr<QTextDocument> piece = documentWithFont(m_defaultFont);
        QTextCursor(piece.get()).insertFragment(selected);
        JoinedLines::setHeld(piece.get(), m_joinedLines);
        return Rtf::write(*piece);
    }
    // Other programs take text, not bytes: a byte that was not valid UTF-8 goes out as the
    // replacement mark it shows as.
    if (mimeType == htmlType)
        return StrayByte::replaced(joinedHtml(selected, pieceEnds(), m_joinedLines));
    return StrayByte::replaced(plainText(selected, pieceEnds()));
}

QList<int> SelectionMimeData::pieceEnds() const
{
    if (m_start.isNull())
        return m_copyPieceEnds;
    if (isEmpty())
        return {};
    QTextCursor range = m_start;
    range.setPosition(m_end.position(), QTextCursor::KeepAnchor);
    return pieceEndsIn(range);
}

// Once the selected text is deleted, even if more is typed in its place, nothing is left of it.
QTextDocumentFragment SelectionMimeData::selection() const
{
    if (m_start.isNull())
        return m_copy;
    if (isEmpty())
        return QTextDocumentFragment();
    QTextCursor range = m_start;
    range.setPosition(m_end.position(), QTextCursor::KeepAnchor);
    return range.selection();
}

bool SelectionMimeData::isEmpty() const
{
    if (m_start.isNull())
        return m_copy.isEmpty();
    return m_start.position() >= m_end.position();
}
