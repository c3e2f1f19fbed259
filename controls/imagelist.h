#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QVector>

class QPainter;

// A strip of 16 x 16 pictures shared by the toolbar and the banner. With a background colour
// set, Draw paints the whole cell: transparent pixels in that colour.
class TImageList
{
public:
    // Reads the pictures ":/imagelist/00.xpm", ":/imagelist/01.xpm", ... in order. Their
    // black lines and glyphs are drawn in ink, so that a dark palette's light button text
    // colour keeps them readable on its dark button face.
    static TImageList fromResources(int count, const QColor &ink);

    int Count() const { return m_images.size(); }
    QIcon icon(int index) const;
    QImage image(int index) const { return m_images.at(index); }

    QColor BkColor; // invalid: none, pictures are drawn through their transparency
    void Draw(QPainter *painter, int x, int y, int index) const;

private:
    QVector<QImage> m_images;
};
