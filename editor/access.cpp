// The window without the mouse: keys to the font and size boxes, the colour strip and Find
// Next, each running the command that the control runs, and the names and descriptions that
// assistive tools read for each control.
#include "tform1.h"

#include "colorgrid.h"
#include "finddialog.h"
#include "guarded.h"
#include "richedit.h"
#include "statusbar.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace
{

QAction *keyAction(QWidget *owner, const char *name, const QKeySequence &key)
{
    auto *action = new QAction(owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    owner->addAction(action);
    return action;
}

// What assistive tools call a control and what they say it does, with the key that reaches
// it, where there is one, as the help box names it.
struct ControlDescription {
    QWidget *control;
    const char *name;
    const char *description;
    const QAction *key;
};

// Assistive tools on Linux take an editable box's name from the label that names the box as
// its buddy; the box's own name is its text. The toolbar has no room for such labels, so
// they stay hidden.
void labelForTools(QComboBox *box, const QString &name)
{
    auto *label = new QLabel(name, box->parentWidget());
    label->setBuddy(box);
    label->hide();
}

void describe(const ControlDescription &described)
{
    const QString name = QLatin1String(described.name);
    QString description = QLatin1String(described.description);
    if (described.key)
        description += QStringLiteral(" (%1)").arg(
            described.key->shortcut().toString(QKeySequence::NativeText));
    described.control->setAccessibleName(name);
    described.control->setAccessibleDescription(description);
    if (auto *box = qobject_cast<QComboBox *>(described.control))
        labelForTools(box, name);
}

// Starts a box's completion from the text that the box shows when it takes the focus. It
// would otherwise start from the list's first entry, which Enter on the selected text would
// then take.
class CompletionFromShownText : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto *box = static_cast<QComboBox *>(watched);
            box->completer()->setCompletionPrefix(box->currentText());
        }
        return false;
    }
};

// A framed square of the colour, for the colour list.
QIcon swatch(const QColor &color)
{
    QPixmap picture(16, 16);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(picture);
}

} // namespace

void TForm1::createKeyboardAccess()
{
    FontBoxShortcut =
        keyAction(this, "FontBoxShortcut", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    connect(FontBoxShortcut, &QAction::triggered, this, [this] { focusBox(FontBox); });
    FontSizeShortcut =
        keyAction(this, "FontSizeShortcut", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(FontSizeShortcut, &QAction::triggered, this, [this] { focusBox(FontSize); });
    ColorShortcut =
        keyAction(this, "ColorShortcut", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(ColorShortcut, &QAction::triggered, this, &TForm1::showColorMenu);
    createColorMenu();

    // F3 in the editor window and in the find dialog alike.
    FindNextShortcut = keyAction(this, "FindNextShortcut", QKeySequence(Qt::Key_F3));
    FindDialog1->addAction(FindNextShortcut);
    connect(FindNextShortcut, &QAction::triggered, this, guarded(this, &TForm1::findNextOrAsk));

    // Leaving a box with Escape or Enter goes back to the document; Enter first lets the
    // box take the size or name it completed.
    BackToDocument = new QAction(this);
    BackToDocument->setObjectName(QStringLiteral("BackToDocument"));
    BackToDocument->setShortcut(QKeySequence(Qt::Key_Escape));
    BackToDocument->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(BackToDocument, &QAction::triggered, RichEdit1, [this] { RichEdit1->setFocus(); });
    auto *completion = new CompletionFromShownText(this);
    for (QComboBox *box : {FontBox, FontSize}) {
        box->addAction(BackToDocument);
        box->installEventFilter(completion);
        connect(box->lineEdit(), &QLineEdit::returnPressed, RichEdit1,
                [this] { RichEdit1->setFocus(); });
    }
}

void TForm1::describeControls()
{
    const ControlDescription controls[] = {
        {NewButton, "New", "Start a new, empty document", nullptr},
        {OpenButton, "Open", "Open a document", OpenShortcut},
        {SaveButton, "Save", "Save the document", Save1},
        {PrintButton, "Print", "Print the document", Print1},
        {FindButton, "Find", "Find text in the document", Find1},
        {CutButton, "Cut", "Move the selection to the clipboard", Cut1},
        {CopyButton, "Copy", "Copy the selection to the clipboard", Copy1},
        {PasteButton, "Paste", "Paste the clipboard's text", Paste1},
        {BoldButton, "Bold", "Make the selection bold, or no longer bold", BoldAction},
        {ItalicButton, "Italic", "Make the selection italic, or no longer italic", ItalicAction},
        {UnderlineButton, "Underline", "Underline the selection, or no longer underline it",
         UnderlineAction},
        {FontBox, "Font", "Font name of the selection", FontBoxShortcut},
        {FontSize, "Font Size", "Size of the selection in points", FontSizeShortcut},
        {ColorGrid1, "Text Color",
         "Choose Color: a cell colours the selection; the key lists the colours", ColorShortcut},
    };
    for (const ControlDescription &control : controls)
        describe(control);

    StatusBar1->setPanelName(0, QStringLiteral("Format"),
                             QStringLiteral("How the document is saved: Rich or Plain text"));
    StatusBar1->setPanelName(1, QStringLiteral("Typing"),
                             QStringLiteral("Whether typing inserts or overwrites; the Insert "
                                            "key switches"));
    StatusBar1->setPanelName(2, QStringLiteral("Changes"),
                             QStringLiteral("Modified while the document has unsaved changes"));
    StatusBar1->setPanelName(3, QStringLiteral("Lines"),
                             QStringLiteral("How many lines the document has"));
}

void TForm1::focusBox(QComboBox *box)
{
    box->setFocus(Qt::ShortcutFocusReason);
    box->lineEdit()->selectAll();
}

void TForm1::createColorMenu()
{
    ColorMenu = new QMenu(this);
    ColorMenu->setObjectName(QStringLiteral("ColorMenu"));
    ColorMenu->setAccessibleName(QStringLiteral("Choose Color"));
    auto *cells = new QActionGroup(ColorMenu);
    for (int cell = 0; cell < TColorGrid::CellCount; ++cell) {
        QAction *item =
            ColorMenu->addAction(swatch(TColorGrid::Colors[cell]), TColorGrid::ColorNames[cell]);
        item->setCheckable(true);
        cells->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, cell] { Guard::run([this, cell] { pickColor(cell); }); });
    }
}

// The list opens above the strip, on the current colour.
void TForm1::showColorMenu()
{
    const int current = ColorGrid1->ForegroundIndex();
    const QList<QAction *> items = ColorMenu->actions();
    for (int cell = 0; cell < items.size(); ++cell)
        items[cell]->setChecked(cell == current);
    const QRect cell = ColorGrid1->cellRect(qMax(current, 0));
    const QPoint above = ColorGrid1->mapToGlobal(cell.topLeft());
    ColorMenu->popup(above - QPoint(0, ColorMenu->sizeHint().height()));
    if (current >= 0)
        ColorMenu->setActiveAction(items[current]);
}

// A colour picked from the list does what a click on its cell does.
void TForm1::pickColor(int cell)
{
    ColorGrid1->setForegroundIndex(cell);
    ColorGrid1MouseDown();
}

// Without a text to find yet, F3 asks for one as the Find command does.
void TForm1::findNextOrAsk()
{
    if (FindDialog1->FindText().isEmpty())
        Find1Click();
    else
        FindDialog1Find();
}
