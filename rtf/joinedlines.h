#pragma once

#include <QTextCursor>
#include <QTextDocument>

// The lines of a plain text are held a few to a paragraph, joined by line separators (U+2028),
// since Qt's document takes about as long to make a paragraph as to take in a line of text.
// A document that holds them says so; in it a line separator ends a line as a paragraph end
// does, so written as RTF or HTML, printed, or selected by a third click, each line is a
// paragraph. (A mark in the paragraph format would not do: Qt's control takes Enter in an
// empty paragraph with a format of its own as a request to drop that format.)
namespace JoinedLines
{

inline bool held(const QTextDocument &doc)
{
    return doc.property("joinedLines").toBool();
}

inline void setHeld(QTextDocument *doc, bool held)
{
    doc->setProperty("joinedLines", held);
}

// Makes each line of the document a paragraph of its own, with the same formats.
inline void separate(QTextDocument *doc)
{
    const QString text = doc->toRawText();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // Each separator gives way to a paragraph end, so the positions after it stay.
    for (qsizetype at = text.indexOf(QChar::LineSeparator); at >= 0;
         at = text.indexOf(QChar::LineSeparator, at + 1)) {
        cursor.setPosition(int(at));
        cursor.deleteChar();
        cursor.insertBlock();
    }
    cursor.endEditBlock();
}

} // namespace JoinedLines
