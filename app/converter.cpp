#include "converter.h"

#include "error.h"
#include "fileio.h"
#include "filenames.h"
#include "richedit.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace {

QByteArray convertedBytes(TRichEdit &edit, const QString &format)
{
    if (format == QLatin1String("html"))
        return edit.document()->toHtml().toUtf8();
    edit.PlainText = format == QLatin1String("txt");
    return edit.contentBytes();
}

void convertOne(const QString &format, const QDir &outputFolder, const QString &file)
{
    TRichEdit edit;
    edit.document()->setDefaultFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    edit.PlainText = !FileNames::isRichText(file);
    edit.Lines.LoadFromFile(QFileInfo(file).absoluteFilePath());
    const QString name = QFileInfo(file).completeBaseName() + QLatin1Char('.') + format;
    FileIO::write(outputFolder.filePath(name), convertedBytes(edit, format));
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
