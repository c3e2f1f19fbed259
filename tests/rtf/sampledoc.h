/*
 * Builds input for RTF tests: picture data as hexadecimal text, and a document filled run by run
 * through one cursor. Neighbouring runs differ in format, so Qt keeps them as separate fragments
 * and a lost property shows up in its own run.
 */
#pragma once

// A document with every kind of formatting that the RTF code keeps, made through the
// QTextCursor API as the editor makes its documents.

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

// A red picture of the size, as the hexadecimal PNG data of an RTF \pict group.
inline QByteArray pngHex(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to tell it from.
    image.save(&buffer, "PNG");
    return png.toHex();
}

inline QTextCharFormat sampleFormat(const QString &family, qreal size)
{
    // Only family and size are set; callers add one property at a time to the copy they get.
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(size);
    return f;
}

inline void fillSampleDocument(QTextDocument &doc, bool withPicture)
{
    doc.setDefaultFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QTextCursor c(&doc);
    // Inserted without a format, so in an empty document this run takes its font from the default
    // set above.
    c.insertText(QStringLiteral("typed "));
    QTextCharFormat f = sampleFormat(QStringLiteral("Liberation Serif"), 10.5);
    c.insertText(QStringLiteral("plain "), f);
    f.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("bold "), f);
    // Starting from a fresh format drops the bold, which would otherwise carry over into the
    // italic run.
    f = sampleFormat(QStringLiteral("Liberation Sans"), 14);
    f.setFontItalic(true);
    c.insertText(QStringLiteral("italic "), f);
    f = sampleFormat(QStringLiteral("Liberation Sans"), 12);
    f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    c.insertText(QStringLiteral("underline "), f);
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    c.insertText(QStringLiteral("wave "), f);
    f = sampleFormat(QStringLiteral("Liberation Sans"), 12);
    f.setFontStrikeOut(true);
    c.insertText(QStringLiteral("strike "), f);
    f = sampleFormat(QStringLiteral("Liberation Sans"), 12);
    f.setForeground(QColor(0xc0, 0x10, 0x20));
    c.insertText(QStringLiteral("red "), f);
    f = sampleFormat(QStringLiteral("Liberation Sans"), 12);
    f.setBackground(QColor(0xff, 0xff, 0x00));
    c.insertText(QStringLiteral("marked "), f);
    f = sampleFormat(QStringLiteral("Liberation Sans"), 12);
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("up"), f);
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("down"), f);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    // Reaches beyond Latin-1, and the emoji takes two UTF-16 units, a surrogate pair.
    c.insertText(QStringLiteral("centred café – 日本 😀"),
                 sampleFormat(QStringLiteral("DejaVu Sans"), 9));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    // Braces and the backslash are RTF syntax, so they survive only if the writer escapes them.
    c.insertText(QStringLiteral("right {braces} \\ back"),
                 sampleFormat(QStringLiteral("DejaVu Sans"), 9));
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setLeftMargin(48);
    // A hanging indent: the first line starts at 48 - 24 = 24, the others at 48.
    justified.setTextIndent(-24);
    c.insertBlock(justified);
    c.insertText(QStringLiteral("justified and indented"),
                 sampleFormat(QStringLiteral("DejaVu Sans"), 9));
    if (!withPicture)
        return;
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The image is looked up by name, so this URL and the picture's name below must match.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("inserted.png")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("inserted.png"));
    // The empty block format keeps the justified paragraph's margin and indent off the picture.
    c.insertBlock(QTextBlockFormat());
    c.insertImage(picture);
}
