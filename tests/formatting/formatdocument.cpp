/*
 * Builds documents whose characters carry known formats, and reads the formats back one character
 * at a time. The small format makers set only their own properties, so everything else stays unset
 * and a test can tell an explicit value from a default.
 */
#include "formatdocument.h"

#include "richedit.h"

#include <QTextCursor>

namespace FormatDocument
{

void fill(TRichEdit *edit, const QList<Run> &runs)
{
    edit->Lines.Clear();
    QTextCursor cursor(edit->document());
    for (const Run &run : runs)
        cursor.insertText(run.text, run.format);
    // Filling counts as editing, so the modified mark and the undo history are cleared afterwards.
    // Tests then see only their own changes.
    edit->setModified(false);
    edit->document()->clearUndoRedoStacks();
    select(edit, 0, 0);
}

void fillMixed(TRichEdit *edit)
{
    QTextCharFormat big = sized(18);
    big.merge(coloured(Qt::red));
    fill(edit, {{"plain ", {}},
                {"bold ", bold()},
                {"struck ", struck()},
                {"slanted", italicUnderlined()},
                {"big", big}});
}

QTextCharFormat bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat struck()
{
    QTextCharFormat format;
    format.setFontStrikeOut(true);
    return format;
}

QTextCharFormat italicUnderlined()
{
    QTextCharFormat format;
    format.setFontItalic(true);
    format.setFontUnderline(true);
    return format;
}

QTextCharFormat sized(qreal points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

QTextCharFormat coloured(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

QTextCharFormat formatAt(const TRichEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    // charFormat describes the character before the cursor, so character 7 is read from position
    // 8.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void select(TRichEdit *edit, int anchor, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(anchor);
    // The position may lie before the anchor, which gives a backwards selection with the caret at
    // its start.
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

} // namespace FormatDocument
