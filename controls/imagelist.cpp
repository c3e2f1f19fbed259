/*
 * Loads numbered pictures from the resources, recolours their black pixels once, and then hands
 * them out as icons or paints them at a point.
 */
#include "imagelist.h"

#include <QPainter>
#include <QPixmap>

namespace
{

// The comparison includes alpha, so only fully opaque black matches and a transparent pixel stays
// transparent.
QImage inked(QImage image, const QColor &ink)
{
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == black)
                image.setPixel(x, y, ink.rgb());
        }
    }
    return image;
}

} // namespace

TImageList TImageList::fromResources(int count, const QColor &ink)
{
    TImageList list;
    for (int i = 0; i < count; ++i) {
        // Pads the number to two digits: 3 gives 03.xpm, 12 gives 12.xpm.
        const QString name = QStringLiteral(":/imagelist/%1.xpm").arg(i, 2, 10, QLatin1Char('0'));
        const QImage image(name);
        Q_ASSERT_X(!image.isNull(), "TImageList", "picture missing from the resources");
        // Converting first matters: on a palette image setPixel would take a colour index, not a
        // colour.
        list.m_images.append(inked(image.convertToFormat(QImage::Format_ARGB32), ink));
    }
    return list;
}

QIcon TImageList::icon(int index) const
{
    return QIcon(QPixmap::fromImage(m_images.at(index)));
}

void TImageList::Draw(QPainter *painter, int x, int y, int index) const
{
    const QImage &image = m_images.at(index);
    if (BkColor.isValid())
        painter->fillRect(QRect(x, y, image.width(), image.height()), BkColor);
    painter->drawImage(x, y, image);
}
