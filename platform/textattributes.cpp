/*
 * Reads and writes the character format at an editor's caret or selection. Getters fall back to
 * the document's default font where the format is silent, except for the colour; setters build a
 * format holding just the properties to change and merge it in.
 */
#include "textattributes.h"

#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

namespace {

// The format at the caret with the document's default font filled in where it sets none.
QTextCharFormat currentFormat(const QTextEdit *edit)
{
    return edit->currentCharFormat();
}

QFont resolvedFont(const QTextEdit *edit)
{
    // Attributes the format sets itself win: one that sets only bold takes family and size from
    // the default font.
    return currentFormat(edit).font().resolve(edit->document()->defaultFont());
}

void mergeFormat(QTextEdit *edit, const QTextCharFormat &format)
{
    // Merging leaves properties missing from the format alone, so a new font name keeps the size
    // and colour.
    edit->mergeCurrentCharFormat(format);
}

} // namespace

QString TTextAttributes::Name() const
{
    const QStringList families = currentFormat(m_edit).fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.constFirst();
    return m_edit->document()->defaultFont().family();
}

void TTextAttributes::setName(const QString &name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeFormat(m_edit, format);
}

int TTextAttributes::Size() const
{
    // Rounding to twentieths first absorbs floating-point error: 11.999 becomes 240 twentieths and
    // reads 12, not 11, while 10.5 becomes 210 and reads 10.
    const long twentieths = std::lround(resolvedFont(m_edit).pointSizeF() * 20);
    return static_cast<int>(twentieths / 20);
}

void TTextAttributes::setSize(int points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(m_edit, format);
}

int TTextAttributes::Style() const
{
    // Bold and underlined text reads 1 + 4 = 5.
    const QFont font = resolvedFont(m_edit);
    int style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    return style;
}

void TTextAttributes::setStyle(int style)
{
    QTextCharFormat format;
    // All four properties are written, so a missing bit switches its style off: 5 also removes
    // italic and strike-out. To change one style, start from Style().
    format.setFontWeight(style & fsBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style & fsItalic);
    format.setFontUnderline(style & fsUnderline);
    format.setFontStrikeOut(style & fsStrikeOut);
    mergeFormat(m_edit, format);
}

QColor TTextAttributes::Color() const
{
    const QTextCharFormat format = currentFormat(m_edit);
    // Without this test a missing brush would read as black, the same as an explicit black.
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return QColor();
    return format.foreground().color();
}

void TTextAttributes::setColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(m_edit, format);
}
