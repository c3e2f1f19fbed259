#include "localpath.h"

#include <QDir>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace
{

const char16_t firstKeptByte = 0xDC80;
const char16_t lastKeptByte = 0xDCFF;

struct LeadByte {
    int length;        // of the sequence it starts; 0 when it starts none
    char32_t bits;     // its part of the code point
    char32_t smallest; // code points below this are overlong in a sequence of this length
};

LeadByte leadByte(uchar lead)
{
    if (lead < 0x80)
        return {1, lead, 0};
    if ((lead & 0xE0) == 0xC0)
        return {2, char32_t(lead & 0x1F), 0x80};
    if ((lead & 0xF0) == 0xE0)
        return {3, char32_t(lead & 0x0F), 0x800};
    if ((lead & 0xF8) == 0xF0)
        return {4, char32_t(lead & 0x07), 0x10000};
    return {0, 0, 0};
}

// The length of the valid UTF-8 sequence at bytes[at], with its code point; 0 when the byte
// there does not start one (overlong forms and encoded surrogates are not valid).
int utf8SequenceAt(const QByteArray &bytes, qsizetype at, char32_t *codePoint)
{
    const LeadByte lead = leadByte(uchar(bytes[at]));
    if (lead.length == 0 || at + lead.length > bytes.size())
        return 0;
    char32_t value = lead.bits;
    for (int i = 1; i < lead.length; ++i) {
        const uchar next = uchar(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < lead.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return lead.length;
}

// A kept byte is a low surrogate in the kept range that is not the second half of a pair.
bool isKeptByte(const QString &path, qsizetype at)
{
    const char16_t unit = path[at].unicode();
    return unit >= firstKeptByte && unit <= lastKeptByte &&
           (at == 0 || !path[at - 1].isHighSurrogate());
}

} // namespace

namespace LocalPath
{

QString fromBytes(const QByteArray &bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = utf8SequenceAt(bytes, at, &codePoint);
        if (length > 0) {
            path += QChar::fromUcs4(codePoint);
            at += length;
        } else {
            path += QChar(char16_t(0xDC00 + uchar(bytes[at])));
            ++at;
        }
    }
    return path;
}

QByteArray toBytes(const QString &path)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!isKeptByte(path, at))
            continue;
        bytes += QStringView(path).mid(runStart, at - runStart).toUtf8();
        bytes += char(path[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    bytes += QStringView(path).mid(runStart).toUtf8();
    return bytes;
}

QString readable(const QString &path)
{
    QString shown = path;
    for (qsizetype at = 0; at < shown.size(); ++at) {
        if (isKeptByte(path, at))
            shown[at] = QChar::ReplacementCharacter;
    }
    return shown;
}

QString absolute(const QString &path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        // Without a current folder, the name stays relative and opening it reports the error.
        if (errno != ERANGE)
            return path;
        folder.resize(folder.size() * 2);
    }
    return QDir::cleanPath(fromBytes(QByteArray(folder.data())) + QLatin1Char('/') + path);
}

bool exists(const QString &path)
{
    return ::access(toBytes(path).constData(), F_OK) == 0;
}

} // namespace LocalPath
