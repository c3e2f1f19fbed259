#include "richedit.h"

#include "documentcontent.h"
#include "error.h"
#include "lazylayout.h"
#include "pageprinting.h"
#include "rtf/joinedlines.h"
#include "rtf/linepieces.h"
#include "rtf/rtf.h"
#include "selectionmimedata.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <memory>

namespace
{

struct KeyCode {
    int qtKey;
    int virtualKey;
};

const KeyCode keyCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},    {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},  {Qt::Key_Left, 37},    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},  {Qt::Key_Insert, 45},  {Qt::Key_Delete, 46},
};

// RTF comes from other programs under either name.
const QString rtfMimeTypes[] = {RtfMimeType, QStringLiteral("application/rtf")};

QByteArray rtfData(const QMimeData *source)
{
    for (const QString &type : rtfMimeTypes) {
        if (source->hasFormat(type))
            return source->data(type);
    }
    return QByteArray();
}

} // namespace

int virtualKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the same codes as ASCII
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    for (const KeyCode &code : keyCodes) {
        if (code.qtKey == key)
            return code.virtualKey;
    }
    return 0;
}

void TLines::LoadFromFile(const QString &fileName)
{
    m_edit->Doc.load(fileName);
    m_edit->setTextCursor(QTextCursor(m_edit->document()));
}

void TLines::SaveToFile(const QString &fileName)
{
    m_edit->Doc.save(fileName);
}

void TLines::Clear()
{
    m_edit->setContentBytes(QByteArray());
    m_edit->setModified(false);
}

int TLines::Count() const
{
    const QTextDocument *doc = m_edit->document();
    // The empty line after the text's last line end is no line of its own.
    const QString lastText = doc->lastBlock().text();
    const int lastLineEmpty = lastText.isEmpty() || lastText.endsWith(QChar::LineSeparator);
    // Each line of the screen counts: those a line separator starts and, with word wrap, those
    // the wrapping makes.
    if (const auto *lazy = qobject_cast<const LazyDocumentLayout *>(doc->documentLayout()))
        return lazy->lineCount() - lastLineEmpty;
    if (!m_edit->WordWrap())
        return doc->blockCount() + int(doc->toRawText().count(QChar::LineSeparator)) -
               lastLineEmpty;
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    int count = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        count += qMax(1, block.layout()->lineCount());
    return count - lastLineEmpty;
}

TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(document(), &QTextDocument::contentsChanged, this, &TRichEdit::OnChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TRichEdit::dropPieceMark);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TRichEdit::OnSelectionChange);
    connect(this, &QTextEdit::selectionChanged, this, &TRichEdit::OnSelectionChange);
}

bool TRichEdit::Modified() const
{
    return document()->isModified();
}

void TRichEdit::setModified(bool modified)
{
    document()->setModified(modified);
}

bool TRichEdit::WordWrap() const
{
    return lineWrapMode() != QTextEdit::NoWrap;
}

void TRichEdit::setWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::setContentBytes(QByteArray bytes)
{
    Doc.setContent(FileContent::of(std::move(bytes)));
    setTextCursor(QTextCursor(document()));
}

void TRichEdit::setCommandShortcuts(const QList<QKeySequence> &shortcuts)
{
    m_commandShortcuts = shortcuts;
}

bool TRichEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(keyEvent->keyCombination());
        for (const QKeySequence &shortcut : std::as_const(m_commandShortcuts)) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore(); // the window's shortcut runs the command instead
                return true;
            }
        }
    }
    return QTextEdit::event(event);
}

void TRichEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert)
        setInsertMode(!InsertMode());
    emit OnKeyDown(virtualKeyCode(event), event->modifiers());
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0) != QChar(0x7F))
        emit OnKeyPress(text.at(0));
    // Undo and redo answer the keys users know, whatever key scheme the desktop has.
    const QKeyCombination pressed = event->keyCombination();
    if (pressed == QKeyCombination(Qt::CTRL, Qt::Key_Z)) {
        undo();
        emit OnSelectionChange(); // an undone format change moves no caret
        return;
    }
    if (pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
        pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
        redo();
        emit OnSelectionChange();
        return;
    }

    dropPieceMark();
    passPieceEnd(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        // Every Enter starts a new line of the document, Shift or not.
        QKeyEvent plainEnter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                             event->text());
        QTextEdit::keyPressEvent(&plainEnter);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

namespace
{

bool atPieceStart(const QTextDocument *doc, int position)
{
    const QTextBlock block = doc->findBlock(position);
    return block.position() == position && LinePieces::continuesInNext(block.previous());
}

bool atPieceEnd(const QTextDocument *doc, int position)
{
    const QTextBlock block = doc->findBlock(position);
    return block.position() + block.length() - 1 == position && LinePieces::continuesInNext(block);
}

} // namespace

// In a long line held in pieces, the end of one piece and the start of the next are one place
// of the line: a key that deletes, moves or types over a character passes the paragraph end
// between them as if it were not there.
void TRichEdit::passPieceEnd(const QKeyEvent *event)
{
    const int key = event->key();
    const bool back = key == Qt::Key_Backspace || key == Qt::Key_Left;
    // Typing over text replaces the character after the caret, which at a piece end is the
    // next piece's first.
    const bool overwrites =
        overwriteMode() && !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool forward = key == Qt::Key_Delete || key == Qt::Key_Right || overwrites;
    const bool extends =
        (event->modifiers() & Qt::ShiftModifier) && (key == Qt::Key_Left || key == Qt::Key_Right);
    QTextCursor cursor = textCursor();
    if ((!back && !forward) || (cursor.hasSelection() && !extends))
        return;
    int position = cursor.position();
    while (back && position > 0 && atPieceStart(document(), position))
        --position;
    while (forward && atPieceEnd(document(), position))
        ++position;
    if (position == cursor.position())
        return;
    cursor.setPosition(position, extends ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

// Text typed into an empty piece would take the mark of the paragraph end before it, and a
// paragraph end typed there would then continue the line instead of ending it.
void TRichEdit::dropPieceMark()
{
    QTextCharFormat format = currentCharFormat();
    if (textCursor().hasSelection() || !format.hasProperty(LinePieces::markProperty))
        return;
    format.clearProperty(LinePieces::markProperty);
    setCurrentCharFormat(format);
}

void TRichEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
    else
        QTextEdit::contextMenuEvent(event);
}

int TRichEdit::FindText(const QString &text, int start) const
{
    return Doc.find(text, start);
}

void TRichEdit::setSelection(int start, int length)
{
    // A paragraph end between two pieces of a line is no character of the text.
    const int last = document()->characterCount() - 1;
    int end = qMin(start + length, last);
    const QTextBlock first =
        LinePieces::mayHoldPieces(*document()) ? document()->findBlock(start) : QTextBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const int pieceEnd = block.position() + block.length() - 1;
        if (pieceEnd >= end)
            break;
        if (LinePieces::continuesInNext(block))
            end = qMin(end + 1, last);
    }
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRichEdit::ClearSelection()
{
    textCursor().removeSelectedText();
}

void TRichEdit::Print(const QString &title, QPrinter *printer) const
{
    printer->setDocName(title);
    PagePrinting::print(*document(), printer);
}

void TRichEdit::mouseMoveEvent(QMouseEvent *event)
{
    const QScopedValueRollback<bool> moving(m_inMouseMove, true);
    QTextEdit::mouseMoveEvent(event);
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_sinceDoubleClick.start();
    m_doubleClickPoint = event->position().toPoint();
    QTextEdit::mouseDoubleClickEvent(event);
}

// A third click selects the line; Qt's control selects the paragraph, which may hold a few
// joined lines.
void TRichEdit::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const bool thirdClick =
        m_sinceDoubleClick.isValid() &&
        m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    m_sinceDoubleClick.invalidate();
    QTextEdit::mousePressEvent(event);
    if (thirdClick && event->button() == Qt::LeftButton)
        selectLineAt(point);
}

// Selects the line at the point with its line end, as a third click selects a paragraph, where
// lines are joined into paragraphs.
void TRichEdit::selectLineAt(QPoint point)
{
    if (!JoinedLines::held(*document()))
        return;
    const int position = cursorForPosition(point).position();
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const int offset = position - block.position();
    const qsizetype start = offset > 0 ? text.lastIndexOf(QChar::LineSeparator, offset - 1) + 1 : 0;
    qsizetype end = text.indexOf(QChar::LineSeparator, offset);
    if (end < 0)
        end = text.size();
    QTextCursor line(document());
    line.setPosition(block.position() + int(start));
    line.setPosition(qMin(block.position() + int(end) + 1, document()->characterCount() - 1),
                     QTextCursor::KeepAnchor);
    setTextCursor(line);
}

// The clipboard and the primary selection get the selection, a drag gets it from a mouse move.
QMimeData *TRichEdit::createMimeDataFromSelection() const
{
    auto *data = new SelectionMimeData(textCursor(), document()->defaultFont());
    // A drag that moves the text deletes it before a drop here asks for the data.
    if (m_inMouseMove)
        data->keepCopy();
    return data;
}

bool TRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return !rtfData(source).isEmpty() || QTextEdit::canInsertFromMimeData(source);
}

namespace
{

// Pasted RTF, or pasted plain text long enough to hold a line that is held in pieces, read as
// the content of a file is; false for what Qt's own paste is left to take. Plain text takes
// the format typed text would have.
bool readPasted(const QMimeData *source, QTextDocument *pasted, const QTextCharFormat &typed)
{
    const QByteArray rtf = rtfData(source);
    if (!rtf.isEmpty() && Rtf::read(rtf, pasted, LongLines::InPieces))
        return true;
    if (!rtf.isEmpty() || source->hasHtml() || source->text().size() <= LinePieces::longest)
        return false;
    DocumentContent::read(pasted, FileContent::of(source->text().toUtf8()), true, nullptr,
                          LongLines::InPieces);
    QTextCursor all(pasted);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(typed);
    return true;
}

} // namespace

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    // A paste reaches here whatever the clipboard holds; with nothing it can take (no owner
    // of the clipboard offers data without formats, on which Qt's own insert crashes) the
    // document stays as it is.
    if (!source || !canInsertFromMimeData(source))
        return;
    dropPieceMark();
    QTextCursor cursor = textCursor();
    std::unique_ptr<QTextDocument> pasted = documentWithFont(document()->defaultFont());
    if (!readPasted(source, pasted.get(), cursor.charFormat())) {
        QTextEdit::insertFromMimeData(source);
        Doc.useFullLayout();
        return;
    }
    cursor.insertFragment(QTextDocumentFragment(pasted.get()));
    Doc.useFullLayout();
    setTextCursor(cursor);
    ensureCursorVisible();
}
