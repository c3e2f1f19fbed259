#pragma once

// Short, comparable descriptions of what a document holds, for the RTF suites.

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// The text of every paragraph (table cells included), one line each, characters as stored.
inline QString blockTexts(const QTextDocument &doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(QLatin1Char('\n'));
}

// The character properties the RTF code reads and writes, e.g. "Arial 10.5 b u1 fg#ff0000".
inline QString describe(const QTextCharFormat &f)
{
    QStringList parts;
    parts << f.fontFamilies().toStringList().value(0) << QString::number(f.fontPointSize());
    if (f.fontWeight() >= QFont::DemiBold)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << QStringLiteral("u%1").arg(f.underlineStyle());
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (f.fontCapitalization() == QFont::AllUppercase)
        parts << QStringLiteral("caps");
    if (f.fontCapitalization() == QFont::SmallCaps)
        parts << QStringLiteral("scaps");
    if (f.foreground().style() != Qt::NoBrush)
        parts << QStringLiteral("fg") + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        parts << QStringLiteral("bg") + f.background().color().name();
    return parts.join(QLatin1Char(' '));
}

// Every run of text as "text=properties", one a line.
inline QString describeRuns(const QTextDocument &doc)
{
    QStringList runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (!fr.charFormat().isImageFormat())
                runs << fr.text() + QLatin1Char('=') + describe(fr.charFormat());
        }
    }
    return runs.join(QLatin1Char('\n'));
}

// Paragraph alignment and indents of every block, e.g. "C li48 fi-24".
inline QString describeBlocks(const QTextDocument &doc)
{
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        QString s = f.alignment() & Qt::AlignHCenter   ? QStringLiteral("C")
                    : f.alignment() & Qt::AlignRight   ? QStringLiteral("R")
                    : f.alignment() & Qt::AlignJustify ? QStringLiteral("J")
                                                       : QStringLiteral("L");
        if (f.leftMargin())
            s += QStringLiteral(" li%1").arg(f.leftMargin());
        if (f.rightMargin())
            s += QStringLiteral(" ri%1").arg(f.rightMargin());
        if (f.textIndent())
            s += QStringLiteral(" fi%1").arg(f.textIndent());
        blocks << s;
    }
    return blocks.join(QLatin1Char('|'));
}

// Types a word of its own format at the end, as a user does before saving: a round trip then
// shows whether the writer carries on inside a group that the file left open.
inline void typeAtEnd(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat typed;
    typed.setFontFamilies({QStringLiteral("Typed")});
    typed.setFontPointSize(11);
    cursor.insertText(QStringLiteral("typed"), typed);
}
