#include "picture.h"

#include "tokenizer.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

namespace Rtf
{

namespace
{

// RTF gives lengths in twips as ints: no picture is shown larger than a size that can be
// written back.
constexpr qreal MaxShownPixels = 1e8;

// A side of the picture as shown, in pixels; 0 where the file does not say.
qreal shownLength(int goalTwips, int scalePercent)
{
    return goalTwips > 0 ? qMin(goalTwips / 15.0 * scalePercent / 100.0, MaxShownPixels) : 0;
}

QSizeF shownSize(const Picture &p)
{
    return QSizeF(shownLength(p.goalWidth, p.scaleX), shownLength(p.goalHeight, p.scaleY));
}

int placeholderLength(qreal shown)
{
    return qRound(qBound(16.0, shown > 0 ? shown : 64.0, 2000.0));
}

// A grey box standing in for a picture that we keep but cannot draw.
QImage placeholder(QSizeF size)
{
    const int w = placeholderLength(size.width());
    const int h = placeholderLength(size.height());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);
    return image;
}

void appendParameter(QByteArray &out, const Token &token)
{
    if (token.hasParameter)
        out += QByteArray::number(token.parameter);
}

// One token as RTF that reads back as the same token. Returns false for a token that is left
// out: a broken \'hh escape, which means nothing to the reader.
bool appendToken(QByteArray &out, const Token &token)
{
    switch (token.type) {
    case Token::GroupOpen:
        out += '{';
        return true;
    case Token::GroupClose:
        out += '}';
        return true;
    case Token::ControlWord:
        out += '\\';
        out.append(token.data, token.length);
        appendParameter(out, token);
        return true;
    case Token::ControlSymbol:
        out += '\\';
        out += *token.data;
        return true;
    case Token::HexByte:
        out += "\\'";
        out += QByteArray::number(token.parameter, 16).rightJustified(2, '0');
        return true;
    case Token::Text:
        out.append(token.data, token.length);
        return true;
    case Token::Binary:
        // The count says what is there, which is less than announced in a file cut short.
        out += "\\bin" + QByteArray::number(token.length) + ' ';
        out.append(token.data, token.length);
        return true;
    case Token::BadHex:
    case Token::End:
        break;
    }
    return false;
}

} // namespace

QByteArray pictureGroup(QByteArrayView source)
{
    const QByteArray bytes = QByteArray::fromRawData(source.data(), source.size());
    Tokenizer tokens(bytes);
    QByteArray group;
    // Whole tokens take up no more room than their source, but for the delimiters and braces
    // added; a picture can be megabytes long.
    group.reserve(source.size() + 64);
    group += '{';
    int depth = 1;
    qsizetype end = 0;       // of the last token
    bool wordBefore = false; // the last token written is a control word
    for (Token token = tokens.next(); token.type != Token::End && depth > 0;
         token = tokens.next()) {
        // Only line ends lie between tokens; they are kept, so that long data keeps its lines.
        const bool lineEnd = token.offset > end;
        end = tokens.position();
        if (lineEnd)
            group += "\r\n";
        else if (wordBefore && token.type == Token::Text)
            group += ' ';
        if (!appendToken(group, token)) {
            wordBefore = wordBefore && !lineEnd;
            continue;
        }
        wordBefore = token.type == Token::ControlWord;
        if (token.type == Token::GroupOpen)
            ++depth;
        else if (token.type == Token::GroupClose)
            --depth;
    }
    group += QByteArray(depth, '}');
    return group;
}

void Picture::addHex(const char *text, int length)
{
    if (!wantsData())
        return;
    for (int i = 0; i < length; ++i) {
        const int value = hexDigitValue(text[i]);
        if (value < 0)
            continue;
        if (highNibble < 0) {
            highNibble = value;
        } else {
            data.append(char(highNibble << 4 | value));
            highNibble = -1;
        }
    }
}

void Picture::addBinary(const char *bytes, int length)
{
    if (wantsData())
        data.append(bytes, length);
}

ShownPicture showPicture(const Picture &picture, QByteArrayView source, int number)
{
    QImage image;
    const bool shown = (picture.kind == PictureKind::Png || picture.kind == PictureKind::Jpeg) &&
                       image.loadFromData(picture.data);
    const QSizeF size = shownSize(picture);
    QTextImageFormat format;
    if (shown) {
        format.setProperty(PictureBytes, picture.data);
    } else {
        image = placeholder(size);
        format.setProperty(RawPictureGroup, pictureGroup(source));
    }
    const QString name = QStringLiteral("rtf-picture-%1").arg(number);
    format.setName(name);
    if (size.width() > 0)
        format.setWidth(size.width());
    if (size.height() > 0)
        format.setHeight(size.height());
    return {format, image};
}

} // namespace Rtf
