/*
 * Turns the character and paragraph states of a reader into Qt formats. charFormat() looks its
 * state up in m_formats first; on a miss it resolves the font number through family() and the two
 * colour indexes through color(), then stores the result under the whole state. A stored format is
 * not rebuilt, so fonts, default font and colours must be in place before the first text that uses
 * them. blockFormat() needs no table and builds its result afresh each time.
 */
#include "tables.h"

#include <QFont>

namespace Rtf
{

const FontEntry *Tables::findFont(int id) const
{
    const auto found = m_fonts.constFind(id);
    return found == m_fonts.constEnd() ? nullptr : &*found;
}

QColor Tables::color(int index) const
{
    // Index 0 is the automatic colour, whatever the table says of it.
    if (index <= 0 || size_t(index) >= m_colors.size())
        return QColor();
    return m_colors[size_t(index)];
}

// A negative number asks for the default font, and an unknown one falls back to it. A known font
// with an empty name goes straight to m_fallbackFamily.
QString Tables::family(int font) const
{
    const FontEntry *entry = findFont(font < 0 ? m_defaultFont : font);
    if (!entry && font >= 0)
        entry = findFont(m_defaultFont);
    return entry && !entry->name.isEmpty() ? entry->name : m_fallbackFamily;
}

// An insertion may move the entries of m_formats, so don't hold the returned reference across
// another call.
const QTextCharFormat &Tables::charFormat(const CharState &state)
{
    const auto found = m_formats.constFind(state);
    if (found != m_formats.constEnd())
        return *found;
    QTextCharFormat format;
    format.setFontFamilies({family(state.font)});
    format.setFontPointSize(state.halfPoints / 2.0);
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(state.underline));
    if (state.strike)
        format.setFontStrikeOut(true);
    if (state.verticalAlign != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(state.verticalAlign));
    // Qt raises and lowers text by a share of the font's height.
    if (state.raised)
        format.setBaselineOffset(state.raised * 100.0 / state.halfPoints);
    if (state.capitals != QFont::MixedCase)
        format.setFontCapitalization(QFont::Capitalization(state.capitals));
    // An automatic colour comes back invalid and leaves the brush unset instead of forcing black.
    const QColor foreground = color(state.foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    const QColor background = color(state.background);
    if (background.isValid())
        format.setBackground(background);
    return *m_formats.insert(state, format);
}

QTextBlockFormat Tables::blockFormat(const ParaState &para)
{
    // Indexed by para.align, so the order here must follow that enumeration.
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                               Qt::AlignJustify};
    QTextBlockFormat format;
    if (para.align != ParaState::Left)
        format.setAlignment(alignments[para.align]);
    if (para.rightToLeft)
        format.setLayoutDirection(Qt::RightToLeft);
    if (para.leftIndent)
        format.setLeftMargin(twipsToPixels(para.leftIndent));
    if (para.rightIndent)
        format.setRightMargin(twipsToPixels(para.rightIndent));
    // A negative value makes a hanging indent: -360 twips become -24 pixels.
    if (para.firstIndent)
        format.setTextIndent(twipsToPixels(para.firstIndent));
    if (para.spaceBefore)
        format.setTopMargin(twipsToPixels(para.spaceBefore));
    if (para.spaceAfter)
        format.setBottomMargin(twipsToPixels(para.spaceAfter));
    return format;
}

} // namespace Rtf
