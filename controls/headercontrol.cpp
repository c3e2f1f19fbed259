#include "headercontrol.h"

#include "imagelist.h"

#include <QFontMetricsF>
#include <QPainter>

THeaderControl::THeaderControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Liberation Sans has the widths of the Windows sans faces, so that texts laid out for
    // them keep their length (the banner's title just fills the gap behind its figure);
    // the usual stand-in for "MS Sans Serif" runs wider.
    Font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
}

QImage &THeaderControl::Canvas()
{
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

void THeaderControl::TextOut(int x, int y, const QString &text)
{
    QPainter painter(&Canvas());
    painter.setFont(Font);
    // Glyphs are placed to fractions of a pixel; the cells cover every pixel they touch.
    const QFontMetricsF metrics(Font);
    const QRect cells =
        QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()).toAlignedRect();
    painter.fillRect(cells, BrushColor);
    painter.setPen(FontColor);
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    update(cells);
}

void THeaderControl::Draw(const TImageList &images, int x, int y, int index)
{
    QPainter painter(&Canvas());
    images.Draw(&painter, x, y, index);
    update(QRect(QPoint(x, y), images.image(index).size()));
}

void THeaderControl::wipe()
{
    m_canvas = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    m_canvas.setDevicePixelRatio(devicePixelRatioF());
    m_canvas.fill(Qt::transparent);
}

// A header with no sections is a plain bar in the button-face colour, the colour that the
// drawing on the canvas erases to.
void THeaderControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_canvas.isNull())
        painter.drawImage(QPointF(0, 0), m_canvas);
}

void THeaderControl::resizeEvent(QResizeEvent *)
{
    wipe();
}
