// A file dropped on the window opens as Open would, after the unsaved-changes question.
#include "tform1.h"

#include "guard.h"
#include "richedit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace
{

// The one local file a drag carries; empty for text, several files or remote addresses.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void TForm1::OpenDroppedFile(const QString &path)
{
    if (ModifiedSave())
        OpenFile(path);
}

bool TForm1::acceptFileDrag(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty())
            return false;
        drop->acceptProposedAction();
        Guard::run([this, path] { OpenDroppedFile(path); });
        return true;
    }
    default:
        return false;
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // The document control takes dropped text itself; a dropped file is opened instead.
    if (watched == RichEdit1->viewport() && acceptFileDrag(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    acceptFileDrag(event);
}

void TForm1::dropEvent(QDropEvent *event)
{
    acceptFileDrag(event);
}
