#pragma once

#include "keywords.h"

#include <QByteArray>
#include <QByteArrayView>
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
    RawPictureGroup,                                   // "{\pict ...}" as read, a complete group
};

// A \pict group while it is being read.
struct Picture {
    PictureKind kind = PictureKind::Unknown;
    int width = 0, height = 0;         // \picw, \pich: pixels for bitmaps
    int goalWidth = 0, goalHeight = 0; // \picwgoal, \pichgoal: twips
    int scaleX = 100, scaleY = 100;    // percent
    QByteArray data;
    int highNibble = -1;
    qsizetype source = 0; // where the \pict word is in the input

    void addHex(const char *text, int length);
    void addBinary(const char *bytes, int length);
    // Only pictures that may turn out to be PNG or JPEG need their bytes; the others are kept
    // as their source.
    bool wantsData() const
    {
        return kind == PictureKind::Unknown || kind == PictureKind::Png ||
               kind == PictureKind::Jpeg;
    }
};

// A picture as the document shows it: the format names the image by the picture's number.
struct ShownPicture {
    QTextImageFormat format;
    QImage image;
};

// source is the picture's source text from its \pict word to the end of its group, kept for
// kinds that cannot be shown.
ShownPicture showPicture(const Picture &picture, QByteArrayView source, int number);

// The source of a picture as one complete group, "{\pict ...}". A file that ends inside the
// picture leaves its groups open, a token cut short or \bin data shorter than announced; the
// group made of it holds only whole tokens and closes every group, so that what is written
// after it is never taken into the picture when the file is read again.
QByteArray pictureGroup(QByteArrayView source);

} // namespace Rtf
