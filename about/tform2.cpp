#include "tform2.h"

#include "credits.h"
#include "desktop.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace
{

const QColor Aqua(0, 255, 255);
const QColor Blue(0, 0, 255);
const QColor CreditsColor(64, 128, 128);
// The slogan glides between these lefts, turning once past either.
constexpr int SloganLeftTurn = 3;
constexpr int SloganRightTurn = 152;

QFont face(const QString &name, int pixels, bool bold, bool italic)
{
    QFont font(name);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont logoFont()
{
    return face(QStringLiteral("Times New Roman"), 64, true, true);
}

// The faces that stand in for the window's fonts run wider than the originals; a text that
// would overrun the room the layout gives it is set a little smaller instead.
void shrinkToFit(QLabel *label, int room)
{
    while (label->sizeHint().width() > room && label->font().pixelSize() > 6) {
        QFont smaller = label->font();
        smaller.setPixelSize(smaller.pixelSize() - 1);
        label->setFont(smaller);
    }
    label->adjustSize();
}

// A panel in the button-face colour with a raised outer and a lowered inner bevel.
QFrame *bevelledPanel(QWidget *parent, const char *name, const QRect &place)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(place);
    panel->setFrameStyle(QFrame::Box | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    return panel;
}

// A label of one line. An opaque label fills its rectangle with its panel's colour first.
QLabel *label(QWidget *panel, const char *name, const QString &text, const QPoint &place,
              const QFont &font, const QColor &color, bool opaque = true)
{
    auto *result = new QLabel(text, panel);
    result->setObjectName(QLatin1String(name));
    result->setFont(font);
    QPalette colours = result->palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::Window, panel->palette().color(QPalette::Button));
    result->setPalette(colours);
    result->setAutoFillBackground(opaque);
    result->move(place);
    result->adjustSize();
    return result;
}

} // namespace

TForm2::TForm2(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString(44, QLatin1Char(' ')) + QStringLiteral("-=abOut=-"));
    setFont(face(QStringLiteral("System"), 12, true, false));
    setFixedSize(428, 295);
    if (QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    createCredits();
    Button1 = new QPushButton(QStringLiteral("Yeah, that's cool !"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(10, 265, 410, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm2::reject);
    createLogo();
    createPicture();
    setTabOrder(Button1, ListBox1);
    Button1->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1->start();
}

void TForm2::createCredits()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(9, 116, 411, 141);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);

    ListBox1 = new QListWidget(Panel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 8, 390, 121);
    ListBox1->setFont(face(QStringLiteral("System"), 13, true, false));
    QPalette colours = ListBox1->palette();
    colours.setColor(QPalette::Base, CreditsColor);
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    ListBox1->setPalette(colours);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setTextElideMode(Qt::ElideNone);
    for (const QString &line : creditLines()) {
        auto *item = new QListWidgetItem(line, ListBox1);
        item->setSizeHint(QSize(0, 16));
    }
}

void TForm2::createLogo()
{
    Panel2 = bevelledPanel(this, "Panel2", QRect(116, 4, 305, 105));
    Label2 =
        label(Panel2, "Label2", QStringLiteral("Tamsweld"), QPoint(40, 12), logoFont(), Qt::black);
    Label4 = label(Panel2, "Label4", QStringLiteral("TM"), QPoint(272, 12),
                   face(QStringLiteral("Times New Roman"), 16, true, true), Aqua);
    Label5 = label(Panel2, "Label5", QStringLiteral("Write it down, keep it !"), QPoint(2, 84),
                   face(QStringLiteral("MS Sans Serif"), 13, false, true), Blue);
    // The aqua name 3 pixels up and left of the black one, which shows as its shadow.
    Label3 =
        label(Panel2, "Label3", QStringLiteral("Tamsweld"), QPoint(37, 9), logoFont(), Aqua, false);
    // The name ends before the trademark sign; the slogan, at its farthest, one step past
    // the right turn, ends before the panel's bevel.
    shrinkToFit(Label2, Label4->x() - Label2->x());
    shrinkToFit(Label3, Label4->x() - Label2->x());
    shrinkToFit(Label5, Panel2->contentsRect().right() + 1 - (SloganRightTurn + 2));
}

void TForm2::createPicture()
{
    Panel3 = bevelledPanel(this, "Panel3", QRect(8, 4, 102, 105));
    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/about.xpm")));
    Image1->move(9, 4);
    Image1->adjustSize();
    Image1->installEventFilter(this);
    Label1 = label(Panel3, "Label1", QStringLiteral("Quill and ink !"), QPoint(9, 88),
                   face(QStringLiteral("MS Sans Serif"), 12, false, false), Aqua);
    shrinkToFit(Label1, Panel3->contentsRect().right() + 1 - Label1->x());
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForm2::FormShow()
{
    LabelStep = 2;
}

void TForm2::Timer1Timer()
{
    Label5->move(Label5->x() + LabelStep, Label5->y());
    if (Label5->x() > SloganRightTurn || Label5->x() < SloganLeftTurn)
        LabelStep = -LabelStep;
}

void TForm2::Image1Click()
{
    desktop().playSound(QStringLiteral("SystemAsterisk"), true);
}

void TForm2::FormClose()
{
    desktop().playSound(QStringLiteral("SystemExit"), true);
}

// Every way of closing ends here: the button, the close box and the window menu's Close.
void TForm2::reject()
{
    done(mrCancel);
}

void TForm2::done(int result)
{
    if (isVisible())
        FormClose();
    QDialog::done(result);
}

// The window has no cancel button, so Esc leaves it open.
void TForm2::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            Image1->rect().contains(mouse->position().toPoint()))
            Image1Click();
    }
    return QDialog::eventFilter(watched, event);
}
