#include "converter.h"

#include "document.h"
#include "documentcontent.h"
#include "error.h"
#include "filecontent.h"
#include "fileio.h"
#include "filenames.h"
#include "htmlexport.h"
#include "localpath.h"
#include "pageprinting.h"
#include "rtf/codepage.h"
#include "windowfont.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QThread>
#include <QThreadPool>
#include <cerrno>
#include <deque>
#include <functional>
#include <future>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>

namespace
{

const QString standardStream = QStringLiteral("-");

using Content = std::function<void(const ByteSink &)>;

QByteArray standardInput()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read standard input"));
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read standard input"));
    return bytes;
}

void writeToStandardOutput(const Content &content)
{
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot write to standard output"));
    content([&](QByteArrayView bytes) {
        if (output.write(bytes.data(), bytes.size()) != bytes.size())
            throw Error(QStringLiteral("Cannot write to standard output"));
    });
    if (!output.flush())
        throw Error(QStringLiteral("Cannot write to standard output"));
}

// Makes the folder and the folders above it that are missing, as "mkdir -p" does.
void makeFolder(const QString &folder)
{
    const QByteArray path = LocalPath::toBytes(folder);
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!part.isEmpty() && ::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
            break;
        if (slash < 0)
            break;
    }
    struct stat made;
    if (::stat(path.constData(), &made) != 0 || !S_ISDIR(made.st_mode))
        throw Error(QStringLiteral("Cannot create folder %1").arg(folder));
}

// Qt's OpenDocument writer takes a font only from the one-family property, writing "Sans"
// where that is missing, and writes no size for text that has none of its own. The copy it
// is given names the font and size of every piece of text, the document's default where it
// has none, and holds each byte that was not valid UTF-8 as the replacement mark it shows as:
// other programs take text, not bytes.
std::unique_ptr<QTextDocument> copyForOpenDocument(const QTextDocument &doc)
{
    struct Piece {
        int position;
        QString text;
        QTextCharFormat format;
    };
    std::unique_ptr<QTextDocument> copy(doc.clone());
    const QFont defaultFont = doc.defaultFont();
    const QString defaultFamily = defaultFont.families().value(0, defaultFont.family());
    QList<Piece> pieces;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontFamily)) {
                // The writer asks whether the one-family property is there, then writes the
                // first of the families.
                const QString family = format.fontFamilies().toStringList().value(0, defaultFamily);
                format.setProperty(QTextFormat::FontFamily, family);
                format.setFontFamilies({family});
            }
            if (!format.hasProperty(QTextFormat::FontPointSize))
                format.setFontPointSize(defaultFont.pointSizeF());
            pieces.append({fragment.position(), StrayByte::replaced(fragment.text()), format});
        }
    }
    // Each mark takes the place of one character, so every position stays where it was.
    for (const Piece &piece : pieces) {
        QTextCursor cursor(copy.get());
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + int(piece.text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(piece.text, piece.format);
    }
    return copy;
}

QByteArray odtOf(const QTextDocument &doc)
{
    QBuffer odt;
    odt.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&odt, QByteArrayLiteral("odf"));
    if (!writer.write(copyForOpenDocument(doc).get()))
        throw Error(QStringLiteral("Cannot write OpenDocument text"));
    return odt.data();
}

// The document in the format, handed to a sink; title names the document in a PDF. Rich and
// plain text are written straight from the document as the sink takes them, so the content
// keeps the document, handed over to the thread that writes it.
Content contentOf(const QString &format, std::unique_ptr<QTextDocument> doc,
                  const TextFileFormat &textFormat, const QString &title, QThread *writer)
{
    const auto whole = [](QByteArray bytes) {
        return [bytes](const ByteSink &sink) { sink(bytes); };
    };
    if (format == QLatin1String("html"))
        return whole(StrayByte::replaced(HtmlExport::html(*doc)).toUtf8());
    if (format == QLatin1String("pdf"))
        return whole(PagePrinting::pdf(*doc, title));
    if (format == QLatin1String("odt"))
        return whole(odtOf(*doc));
    const bool plainText = format == QLatin1String("txt");
    doc->moveToThread(writer);
    const std::shared_ptr<const QTextDocument> kept(std::move(doc));
    return [kept, plainText, textFormat](const ByteSink &sink) {
        DocumentContent::writeTo(*kept, plainText, textFormat, nullptr, sink);
    };
}

// Reads the file and converts it; runs on a worker thread, with no window involved.
Content convert(const QString &format, const QString &file, QThread *writer)
{
    // The editor's own reading and writing, on a document that is never laid out or shown.
    // Standard input has no name to tell its format by: it is RTF when it starts as RTF does.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(windowFont());
    const bool fromStandardInput = file == standardStream;
    const QString path = fromStandardInput ? QString() : QFileInfo(file).absoluteFilePath();
    const TextFileFormat textFormat =
        fromStandardInput
            ? DocumentContent::read(doc.get(), FileContent::of(standardInput()), false)
            : DocumentContent::read(doc.get(), FileReader::read(path),
                                    !FileNames::isRichText(path));
    // A PDF is titled as a printed job is: with the document's full path, or "Untitled".
    return contentOf(format, std::move(doc), textFormat, fromStandardInput ? Untitled : path,
                     writer);
}

QString outputName(const QString &file, const QString &format)
{
    return QFileInfo(file).completeBaseName() + QLatin1Char('.') + format;
}

void write(const Content &content, const QString &format, const QString &outputFolder,
           const QString &file, bool toStandardOutput)
{
    if (file == standardStream || toStandardOutput)
        return writeToStandardOutput(content);
    makeFolder(outputFolder);
    FileIO::write(outputFolder + QLatin1Char('/') + outputName(file, format), content);
}

// Whether the file may be one that an earlier file, from the first not yet written on, is to be
// written to: it is then read only once those are written, as one file after the other would
// read it. Names alone are compared, so that no other spelling of a path, nor a link, hides it.
bool mayBeAnOutput(const QStringList &files, qsizetype firstUnwritten, qsizetype file,
                   const QString &format, bool toStandardOutput)
{
    if (toStandardOutput)
        return false;
    const QString name = QFileInfo(files[file]).fileName();
    for (qsizetype earlier = firstUnwritten; earlier < file; ++earlier) {
        if (files[earlier] != standardStream &&
            outputName(files[earlier], format).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Runs the conversion on the pool; the future hands back its content or raises its error.
std::future<Content> start(QThreadPool &pool, std::function<Content()> conversion)
{
    auto task = std::make_shared<std::packaged_task<Content()>>(std::move(conversion));
    std::future<Content> result = task->get_future();
    pool.start([task] { (*task)(); });
    return result;
}

} // namespace

namespace Converter
{

int run(const QString &format, const QString &outputFolder, const QStringList &files,
        bool toStandardOutput, QTextStream &errors)
{
    // A batch allocates and frees much the same memory for each file. Keeping 16 MiB at the
    // top of the heap when it shrinks spares the kernel taking the pages back and handing them
    // out again, which took a third of a batch's time. One file has no next one to spare it for.
    if (files.size() > 1)
        mallopt(M_TOP_PAD, 16 << 20);
    // The files are converted on the pool's threads and written here, on this one, in the
    // order given. A few conversions at most wait to be written, so that a batch of large files
    // does not fill the memory.
    QThreadPool pool;
    QThread *writer = QThread::currentThread();
    const qsizetype ahead = pool.maxThreadCount() + 1;
    std::deque<std::future<Content>> started;
    qsizetype next = 0;
    int status = 0;
    for (qsizetype written = 0; written < files.size(); ++written) {
        for (; next < files.size() && qsizetype(started.size()) < ahead; ++next) {
            if (next > written && mayBeAnOutput(files, written, next, format, toStandardOutput))
                break;
            started.push_back(start(pool, [format, file = files[next], writer] {
                return convert(format, file, writer);
            }));
        }
        std::future<Content> converted = std::move(started.front());
        started.pop_front();
        const QString &file = files[written];
        // Each file stands alone: a failure is reported and the next file converted.
        try {
            write(converted.get(), format, outputFolder, file, toStandardOutput);
        } catch (const Error &error) {
            errors << "inkbrook: " << file << ": " << error.message() << Qt::endl;
            status = 1;
        }
    }
    return status;
}

} // namespace Converter
