#pragma once

#include "keywords.h"

#include <QByteArray>
#include <QImage>
#include <QTextFormat>
#include <QTextImageFormat>

namespace Rtf
{

// Properties of the image formats that pictures read from RTF carry, so that saving writes
// the same bytes that were read: a PNG or JPEG stays in its own encoding, and a picture kind
// that we cannot show (metafiles, device-dependent bitmaps) keeps its whole \pict group.
enum PictureProperty {
    PictureBytes = QTextFormat::UserProperty + 0x5201, // the PNG or JPEG file
    RawPictureGroup,                                   // "{\pict ...}" as read
};

// A \pict group while it is being read.
struct Picture {
    PictureKind kind = PictureKind::Unknown;
    int width = 0, height = 0;         // \picw, \pich: pixels for bitmaps
    int goalWidth = 0, goalHeight = 0; // \picwgoal, \pichgoal: twips
    int scaleX = 100, scaleY = 100;    // percent
    QByteArray data;
    int highNibble = -1;

    void addHex(const char *text, int length);
};

// A picture as the document shows it: the format names the image by the picture's number.
struct ShownPicture {
    QTextImageFormat format;
    QImage image;
};

// rawGroup is the picture's source text, kept for kinds that cannot be shown.
ShownPicture showPicture(const Picture &picture, const QByteArray &rawGroup, int number);

} // namespace Rtf
