#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class TImageList;

// A plain strip that keeps what is drawn on its canvas until it repaints itself: Repaint()
// or a resize wipes the drawing and shows the strip plain again.
class THeaderControl : public QWidget
{
    Q_OBJECT
public:
    explicit THeaderControl(QWidget *parent = nullptr);

    // The drawing surface, in the strip's coordinates; transparent where nothing is drawn.
    QImage &Canvas();
    // Wipes the drawing; the strip shows plain at its next paint.
    void Repaint();

    // Drawing on the canvas, clipped to the strip. Text is drawn in Font and FontColor with
    // its character cells filled in BrushColor.
    QFont Font;
    QColor BrushColor = Qt::white;
    QColor FontColor = Qt::black;
    void TextOut(int x, int y, const QString &text);
    void Draw(const TImageList &images, int x, int y, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void wipe();
    QImage m_canvas;
};
