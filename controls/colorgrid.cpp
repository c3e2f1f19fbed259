#include "colorgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

// clang-format off
const QColor TColorGrid::Colors[CellCount] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// clang-format on

TColorGrid::TColorGrid(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void TColorGrid::setForegroundIndex(int index)
{
    if (index == m_foreground)
        return;
    m_foreground = index;
    update();
}

QColor TColorGrid::ForegroundColor() const
{
    return m_foreground >= 0 ? Colors[m_foreground] : QColor();
}

int TColorGrid::indexOfColor(const QColor &color)
{
    for (int i = 0; i < CellCount; ++i) {
        if (Colors[i].rgb() == color.rgb())
            return i;
    }
    return -1;
}

void TColorGrid::setBackgroundEnabled(bool enabled)
{
    m_backgroundEnabled = enabled;
    update();
}

int TColorGrid::cellAt(int x) const
{
    return qBound(0, x * CellCount / qMax(1, width()), CellCount - 1);
}

QString TColorGrid::cellMark(int index) const
{
    const bool foreground = index == m_foreground;
    const bool background = m_backgroundEnabled && index == m_background;
    if (foreground && background)
        return QStringLiteral("FB");
    if (foreground)
        return QStringLiteral("FG");
    if (background)
        return QStringLiteral("BG");
    return QString();
}

QRect TColorGrid::cellRect(int index) const
{
    const int left = index * width() / CellCount;
    const int right = (index + 1) * width() / CellCount;
    return QRect(left, 0, right - left, height());
}

void TColorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < CellCount; ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell, Colors[i]);
        qDrawShadePanel(&painter, cell, palette(), true, 1);
        const QString mark = cellMark(i);
        if (mark.isEmpty())
            continue;
        // The mark in white on dark cells and in black on light ones.
        painter.setPen(qGray(Colors[i].rgb()) < 128 ? Qt::white : Qt::black);
        painter.drawText(cell, Qt::AlignCenter, mark);
    }
}

void TColorGrid::mousePressEvent(QMouseEvent *event)
{
    emit OnMouseDown(event->button());
    const int cell = cellAt(qRound(event->position().x()));
    if (event->button() == Qt::LeftButton) {
        setForegroundIndex(cell);
    } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        if (ClickEnablesColor)
            m_backgroundEnabled = true;
        m_background = cell;
        update();
    }
}

void TColorGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        setForegroundIndex(cellAt(qRound(event->position().x())));
}

void TColorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The pointer may have reached the release point without a move being reported.
    if (event->button() == Qt::LeftButton)
        setForegroundIndex(cellAt(qRound(event->position().x())));
    emit OnMouseUp(event->button());
}
