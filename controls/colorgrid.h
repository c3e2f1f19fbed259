#pragma once

#include <QColor>
#include <QWidget>

// A strip of sixteen colour cells in one row. A left press picks the foreground cell (and a
// drag moves it), a right or middle press marks the background cell. The press event is
// raised before the strip acts on the press, the release event after.
class TColorGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CellCount = 16;
    static const QColor Colors[CellCount];
    static const char *const ColorNames[CellCount];

    explicit TColorGrid(QWidget *parent = nullptr);

    // The foreground cell, or -1 when no cell is the current colour.
    int ForegroundIndex() const { return m_foreground; }
    void setForegroundIndex(int index);
    // The colour of the foreground cell; invalid when there is none.
    QColor ForegroundColor() const;
    // The cell holding exactly this colour, or -1.
    static int indexOfColor(const QColor &color);

    bool BackgroundEnabled() const { return m_backgroundEnabled; }
    void setBackgroundEnabled(bool enabled);
    int BackgroundIndex() const { return m_background; }
    bool ClickEnablesColor = true;

    // The cell under x, or the nearest one when x is outside the strip.
    int cellAt(int x) const;
    // What the cell shows: "FG", "BG", "FB" when it is both, or nothing.
    QString cellMark(int index) const;
    QRect cellRect(int index) const;

signals:
    void OnMouseDown(Qt::MouseButton button);
    void OnMouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_foreground = 0;
    int m_background = 0;
    bool m_backgroundEnabled = false;
};
