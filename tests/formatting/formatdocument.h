#pragma once

#include <QColor>
#include <QTextCharFormat>

class TRichEdit;

// A document of runs with different formats, for the formatting tests.
namespace FormatDocument
{

struct Run {
    QString text;
    QTextCharFormat format;
};

// Replaces the document with the runs and leaves it unmodified, the caret at the start.
void fill(TRichEdit *edit, const QList<Run> &runs);
// "plain " then "bold " in bold, "struck " with strike-out, "slanted" in italic and
// underlined, "big" at 18 points in red.
void fillMixed(TRichEdit *edit);

QTextCharFormat bold();
QTextCharFormat struck();
QTextCharFormat italicUnderlined();
QTextCharFormat sized(qreal points);
QTextCharFormat coloured(const QColor &color);

// The format of the character at index position.
QTextCharFormat formatAt(const TRichEdit *edit, int position);
// Selects from anchor to position as the program does.
void select(TRichEdit *edit, int anchor, int position);

} // namespace FormatDocument
