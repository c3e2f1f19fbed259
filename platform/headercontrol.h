#pragma once

#include <QImage>
#include <QWidget>

// A plain strip that keeps what is drawn on its canvas until it repaints itself: Repaint()
// or a resize wipes the drawing and shows the strip plain again.
class THeaderControl : public QWidget
{
    Q_OBJECT
public:
    explicit THeaderControl(QWidget *parent = nullptr);

    // The drawing surface; call update() after drawing on it.
    QImage &Canvas();
    // Wipes the drawing; the strip shows plain at its next paint.
    void Repaint();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void wipe();
    QImage m_canvas;
};
