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

// The size the picture is shown at, in pixels; 0 where the file does not say.
QSizeF shownSize(const Picture &p)
{
    const qreal w = p.goalWidth > 0 ? p.goalWidth / 15.0 * p.scaleX / 100.0 : 0;
    const qreal h = p.goalHeight > 0 ? p.goalHeight / 15.0 * p.scaleY / 100.0 : 0;
    return QSizeF(w, h);
}

// A grey box standing in for a picture that we keep but cannot draw.
QImage placeholder(QSizeF size)
{
    const int w = qBound(16, qRound(size.width() > 0 ? size.width() : 64), 2000);
    const int h = qBound(16, qRound(size.height() > 0 ? size.height() : 64), 2000);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0xe0, 0xe0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);
    return image;
}

} // namespace

void Picture::addHex(const char *text, int length)
{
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

ShownPicture showPicture(const Picture &picture, const QByteArray &rawGroup, int number)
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
        format.setProperty(RawPictureGroup, rawGroup);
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
