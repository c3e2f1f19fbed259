#include "imagelist.h"

#include <QPainter>
#include <QPixmap>

TImageList TImageList::fromResources(int count)
{
    TImageList list;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral(":/imagelist/%1.xpm").arg(i, 2, 10, QLatin1Char('0'));
        const QImage image(name);
        Q_ASSERT_X(!image.isNull(), "TImageList", "picture missing from the resources");
        list.m_images.append(image.convertToFormat(QImage::Format_ARGB32));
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
