#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QSet>

// A TrueType font's tables, read once, and the font cut down to some of its glyphs for a PDF.
// A subset keeps the glyphs' numbers and leaves the other glyphs empty, so a PDF addresses
// glyphs by the font's own numbers.
class TrueTypeFont
{
public:
    explicit TrueTypeFont(const QRawFont &font);

    // Whether the font has TrueType outlines that a subset can be made of.
    bool isValid() const { return m_valid; }

    // The font file with the given glyphs, the glyphs they are made of and glyph 0 drawn, and
    // the tables a PDF reader uses for TrueType glyphs.
    QByteArray subset(const QSet<quint32> &glyphs) const;

    // In units of 1/1000 of the em, as a PDF gives glyph metrics.
    qreal advance(quint32 glyph) const;
    struct Box {
        int xMin, yMin, xMax, yMax;
    };
    Box box() const;
    int ascent() const;
    int descent() const;

private:
    QByteArray glyphData(quint32 glyph) const;
    void addComponents(quint32 glyph, QSet<quint32> *glyphs) const;
    int thousandths(int units) const;

    bool m_valid = false;
    QByteArray m_head, m_hhea, m_maxp, m_loca, m_glyf, m_hmtx, m_cvt, m_fpgm, m_prep;
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    bool m_longOffsets = false;
    int m_horizontalMetrics = 0;
};
