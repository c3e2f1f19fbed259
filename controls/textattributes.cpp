#include "textattributes.h"

#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

namespace
{

// The format the controls show: at a caret the format typed next; for a selection that of
// its last character, whichever way the selection was made (Qt reports the character before
// the moving end, which lies outside a selection made from right to left).
QTextCharFormat shownFormat(const QTextEdit *edit)
{
    const QTextCursor cursor = edit->textCursor();
    if (cursor.position() >= cursor.anchor())
        return edit->currentCharFormat();
    QTextCursor forwards(edit->document());
    forwards.setPosition(cursor.selectionStart());
    forwards.setPosition(cursor.selectionEnd(), QTextCursor::KeepAnchor);
    return forwards.charFormat();
}

// The shown format with the document's default font filled in where it sets none.
QFont resolvedFont(const QTextEdit *edit)
{
    return shownFormat(edit).font().resolve(edit->document()->defaultFont());
}

void applyEffect(QTextCharFormat &format, TTextAttributes::FontStyle effect, bool on)
{
    switch (effect) {
    case TTextAttributes::fsBold:
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case TTextAttributes::fsItalic:
        format.setFontItalic(on);
        break;
    case TTextAttributes::fsUnderline:
        format.setFontUnderline(on);
        break;
    case TTextAttributes::fsStrikeOut:
        format.setFontStrikeOut(on);
        break;
    }
}

} // namespace

QString TTextAttributes::Name() const
{
    return resolvedFont(m_edit).family();
}

void TTextAttributes::setName(const QString &name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    m_edit->mergeCurrentCharFormat(format);
}

int TTextAttributes::Size() const
{
    const QFont font = resolvedFont(m_edit);
    // Pasted HTML may give a size in pixels only.
    const qreal points =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / m_edit->logicalDpiY();
    const long twentieths = std::lround(points * 20);
    return static_cast<int>(twentieths / 20);
}

void TTextAttributes::setSize(int points)
{
    if (points < MinSize || points > MaxSize)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    m_edit->mergeCurrentCharFormat(format);
}

int TTextAttributes::Style() const
{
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
    for (FontStyle effect : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        applyEffect(format, effect, style & effect);
    m_edit->mergeCurrentCharFormat(format);
}

void TTextAttributes::setEffect(FontStyle effect, bool on)
{
    QTextCharFormat format;
    applyEffect(format, effect, on);
    m_edit->mergeCurrentCharFormat(format);
}

QColor TTextAttributes::Color() const
{
    const QTextCharFormat format = shownFormat(m_edit);
    if (!format.hasProperty(QTextFormat::ForegroundBrush))
        return QColor();
    return format.foreground().color();
}

void TTextAttributes::setColor(const QColor &color)
{
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    m_edit->mergeCurrentCharFormat(format);
}
