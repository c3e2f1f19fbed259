#include "filecontent.h"

#include "fileio.h"
#include "localpath.h"
#include "rtf/rtf.h"

#include <future>

FileContent FileContent::of(QByteArray bytes)
{
    FileContent content;
    if (Rtf::isRtf(bytes))
        content.bytes = std::move(bytes);
    else
        content.plainText = TextFile::decode(std::exchange(bytes, QByteArray()));
    return content;
}

DecodedText FileContent::takePlainText()
{
    if (plainText)
        return *std::exchange(plainText, std::nullopt);
    return TextFile::decode(std::exchange(bytes, QByteArray()));
}

namespace
{

struct ReadAhead {
    QString path;
    std::future<FileContent> content;
};

ReadAhead &readAheadFile()
{
    static ReadAhead file;
    return file;
}

} // namespace

namespace FileReader
{

void readAhead(const QString &path)
{
    ReadAhead &file = readAheadFile();
    file.path = LocalPath::absolute(path);
    file.content = std::async(std::launch::async,
                              [path = file.path] { return FileContent::of(FileIO::read(path)); });
}

FileContent read(const QString &path)
{
    ReadAhead &file = readAheadFile();
    if (file.content.valid()) {
        // Read ahead only once: a later open of the same file reads it anew.
        std::future<FileContent> content = std::move(file.content);
        if (file.path == LocalPath::absolute(path))
            return content.get();
    }
    return FileContent::of(FileIO::read(path));
}

} // namespace FileReader
