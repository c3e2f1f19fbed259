/*
 * Paints a header section in the widget's style and lays a mostly transparent image over it.
 * Callers draw on that image through Canvas(), and paintEvent() puts it on top of the section.
 */
#include "headercontrol.h"

#include <QPainter>
#include <QStyleOptionHeader>

THeaderControl::THeaderControl(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent() must cover the whole strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage &THeaderControl::Canvas()
{
    // Counted in device pixels: 200 by 20 at ratio 1.5 needs 300 by 30. A changed ratio therefore
    // also discards the drawing.
    const QSize pixels = size() * devicePixelRatioF();
    if (m_canvas.size() != pixels)
        wipe();
    return m_canvas;
}

void THeaderControl::Repaint()
{
    wipe();
    update();
}

void THeaderControl::wipe()
{
    m_canvas = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    m_canvas.setDevicePixelRatio(devicePixelRatioF());
    m_canvas.fill(Qt::transparent);
}

void THeaderControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
    if (!m_canvas.isNull())
        painter.drawImage(QPointF(0, 0), m_canvas);
}

void THeaderControl::resizeEvent(QResizeEvent *)
{
    wipe();
}
