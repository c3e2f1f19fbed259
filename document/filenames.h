#pragma once

#include <QString>

namespace FileNames
{

// The part of a file name from its last "." on, when that "." stands after the last folder
// separator ("/", "\" or ":"); otherwise empty.
QString extension(const QString &fileName);
// A file is rich text exactly when its extension is ".rtf", byte for byte.
bool isRichText(const QString &fileName);
// The name without its folder.
QString namePart(const QString &path);
// The folder without a trailing separator (the root keeps its "/").
QString folderPart(const QString &path);

} // namespace FileNames
