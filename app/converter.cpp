#include "converter.h"

#include "documentcontent.h"
#include "error.h"
#include "filecontent.h"
#include "fileio.h"
#include "filenames.h"
#include "windowfont.h"
#include "rtf/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace {

void convertOne(const QString &format, const QDir &outputFolder, const QString &file)
{
    // The editor's own reading and writing, on a document that is never laid out or shown.
    QTextDocument doc;
    doc.setDefaultFont(windowFont());
    const QString path = QFileInfo(file).absoluteFilePath();
    const TextFileFormat textFormat =
        DocumentContent::read(&doc, FileReader::read(path), !FileNames::isRichText(path));
    const QString name = QFileInfo(file).completeBaseName() + QLatin1Char('.') + format;
    const QString target = outputFolder.filePath(name);
    if (format == QLatin1String("html")) {
        FileIO::write(target, StrayByte::replaced(doc.toHtml()).toUtf8());
        return;
    }
    FileIO::write(target, [&](const ByteSink &sink) {
        DocumentContent::writeTo(doc, format == QLatin1String("txt"), textFormat, nullptr, sink);
    });
}

} // namespace

namespace Converter {

int run(const QString &format, const QString &outputFolder, const QStringList &files,
        QTextStream &errors)
{
    int status = 0;
    const QDir folder(outputFolder);
    for (const QString &file : files) {
        // Each file stands alone: a failure is reported and the next file converted.
        try {
            convertOne(format, folder, file);
        } catch (const Error &error) {
            errors << "inkbrook: " << file << ": " << error.message() << Qt::endl;
            status = 1;
        }
    }
    return status;
}

} // namespace Converter
