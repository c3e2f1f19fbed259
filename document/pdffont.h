#pragma once

#include "truetypesubset.h"

#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <memory>

class PdfFile;

// A TrueType font as a PDF's pages use it: the glyphs drawn, the character each stands for,
// and, written into the file, the subset of the font with them and the map back to text.
class PdfFont
{
public:
    // The font of the glyphs of a run, or nothing when its face has no TrueType outlines.
    static std::unique_ptr<PdfFont> of(const QRawFont &raw);

    // The glyphs of the characters of text, each with its character.
    using Characters = QHash<quint32, QChar>;
    Characters charactersOf(const QString &text);
    // Takes note of the run's glyphs: each must be the glyph of one of the characters, for a
    // reader to take the text from; false for a glyph of several characters or of none.
    bool addGlyphs(const QGlyphRun &run, const Characters &characters);

    // A glyph's advance, in 1/1000 of the font size.
    qreal advance(quint32 glyph) const { return m_tables->advance(glyph); }

    // Writes the font and its subset into the file; returns the font's object. The subset's
    // name begins with a tag made of index.
    int write(PdfFile *pdf, int index) const;

private:
    PdfFont(const QRawFont &raw, std::shared_ptr<const TrueTypeFont> tables);
    QByteArray name(int index) const;
    QByteArray unicodeMap() const;

    QRawFont m_raw;
    std::shared_ptr<const TrueTypeFont> m_tables;
    QMap<quint32, QChar> m_text;       // the glyphs drawn, and their characters
    QHash<char16_t, quint32> m_glyphs; // each character's glyph, as looked up
};
