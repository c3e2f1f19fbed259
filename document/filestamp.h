#pragma once

#include <QString>
#include <QtGlobal>

// What a file on disk is at one moment, as far as telling later whether another program has
// written, replaced or removed it: its device and inode, its size and its modification time
// to the nanosecond. A file that cannot be looked at (missing, or in a folder we may not
// read) has a stamp of its own that says so.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    // The file at path as it is now; a symbolic link stands for the file it points to.
    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
