// The title banner: the tick arithmetic driven tick by tick, and what a tick paints.
#include "bannerstep.h"
#include "editorfixture.h"
#include "headercontrol.h"
#include "statusbar.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace
{

// The banner's state as the program keeps it, on a strip of a given width.
struct Walk {
    int32_t x = 0;
    int32_t phase = 0;
    Banner::JitterGenerator jitter;

    Banner::Step tick(int width) { return Banner::advance(x, phase, width, jitter); }
    // Ticks until a tick wraps; returns how many ticks that took (0 when none did).
    int ticksToWrap(int width, int limit, Banner::Step *wrapStep)
    {
        for (int n = 1; n <= limit; ++n) {
            const Banner::Step step = tick(width);
            if (phase < 1 || phase > 4)
                return -1;
            if (step.wrapped) {
                *wrapStep = step;
                return n;
            }
        }
        return 0;
    }
};

// The banner as at start, ticked by hand only, on a plain strip.
void restartBanner(TForm1 *form)
{
    form->Timer1->stop();
    form->BannerX = 0;
    form->BannerPhase = 0;
    form->BannerJitter = Banner::JitterGenerator();
    form->HeaderControl1->Repaint();
}

// Nothing drawn: every pixel transparent.
bool isBlank(const QImage &canvas)
{
    QImage blank(canvas.size(), canvas.format());
    blank.fill(Qt::transparent);
    return canvas == blank;
}

// Whether a pixel is text of this colour drawn on the face colour: the text is smoothed, so
// its pixels mix the two in some proportion.
bool isInk(const QColor &pixel, const QColor &ink, const QColor &face)
{
    const double amount = double(face.red() - pixel.red()) / (face.red() - ink.red());
    if (amount < 0.3 || amount > 1.01)
        return false;
    auto mixed = [&](int inkPart, int facePart) {
        return amount * inkPart + (1 - amount) * facePart;
    };
    return qAbs(pixel.green() - mixed(ink.green(), face.green())) <= 8 &&
           qAbs(pixel.blue() - mixed(ink.blue(), face.blue())) <= 8;
}

// The columns in which some pixel is text of this colour.
QList<int> inkColumns(const QImage &canvas, const QColor &ink, const QColor &face)
{
    QList<int> columns;
    for (int x = 0; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            if (isInk(canvas.pixelColor(x, y), ink, face)) {
                columns << x;
                break;
            }
    return columns;
}

} // namespace

class TestBanner : public QObject
{
    Q_OBJECT
private slots:
    void jitterRunsTheSameEveryTime();
    void firstTwelveTicks();
    void firstWrapAndLaterLapsOnWideStrip();
    void narrowedStripWrapsAtNextStep_data();
    void narrowedStripWrapsAtNextStep();
    void titleColourFollowsPhase();
    void tickPaintsFigureAndTitle();
    void wrapErasesTheOldTitle();
    void repaintWipesDrawingButKeepsState();
    void onlyThePaintOfTheWindowItselfWipes();
    void timerDrivesTheBanner();
};

void TestBanner::jitterRunsTheSameEveryTime()
{
    Banner::JitterGenerator jitter;
    QList<int> first;
    for (int i = 0; i < 12; ++i)
        first << jitter.next();
    QCOMPARE(first, QList<int>({0, 0, 8, 2, 2, 6, 3, 1, 3, 4, 0, 4}));

    QList<int> seen(10, 0);
    for (int i = 0; i < 100000; ++i) {
        const int value = jitter.next();
        QVERIFY2(value >= 0 && value <= 9, qPrintable(QString::number(value)));
        ++seen[value];
    }
    QVERIFY(!seen.contains(0));
}

void TestBanner::firstTwelveTicks()
{
    Walk walk;
    QList<int> phases, xs, titleXs;
    for (int i = 0; i < 12; ++i) {
        const Banner::Step step = walk.tick(546);
        QVERIFY(!step.wrapped);
        phases << walk.phase;
        xs << walk.x;
        titleXs << step.titleX;
    }
    QCOMPARE(phases, QList<int>({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
    QCOMPARE(xs, QList<int>({0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12}));
    QCOMPARE(titleXs, QList<int>({-85, -85, -89, -83, -83, -87, -80, -78, -80, -81, -73, -77}));
}

void TestBanner::firstWrapAndLaterLapsOnWideStrip()
{
    Walk walk;
    Banner::Step wrap;
    QCOMPARE(walk.ticksToWrap(546, 10000, &wrap), 547);
    QCOMPARE(wrap.wrapEraserX, 459);
    QCOMPARE(walk.x, 10);
    QCOMPARE(walk.phase, 3); // image 15

    // Later laps reach x 546, equal to the width, without wrapping, and wrap one step later.
    for (int lap = 0; lap < 3; ++lap) {
        int32_t farthest = 0;
        int ticks = 0;
        Banner::Step step;
        do {
            step = walk.tick(546);
            ++ticks;
            QVERIFY(walk.phase >= 1 && walk.phase <= 4);
            if (!step.wrapped)
                farthest = qMax(farthest, walk.x);
        } while (!step.wrapped && ticks < 10000);
        QCOMPARE(ticks, 540);
        QCOMPARE(farthest, 546);
        QCOMPARE(step.wrapEraserX, 461);
        QCOMPARE(walk.x, 10);
    }
}

void TestBanner::narrowedStripWrapsAtNextStep_data()
{
    QTest::addColumn<int>("narrowedWidth");
    QTest::addColumn<bool>("wraps");

    // The figure stands at x 100 with phase 3 when the strip narrows.
    QTest::newRow("narrower than x") << 50 << true;
    QTest::newRow("equal to x") << 100 << true;
    QTest::newRow("below x + 4") << 103 << true;
    QTest::newRow("equal to x + 4") << 104 << false;
}

void TestBanner::narrowedStripWrapsAtNextStep()
{
    QFETCH(int, narrowedWidth);
    QFETCH(bool, wraps);

    Walk walk;
    while (walk.x != 100)
        QVERIFY(!walk.tick(546).wrapped);
    QCOMPARE(walk.phase, 3);

    // Three ticks leave the figure where it is, out of sight or not.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!walk.tick(narrowedWidth).wrapped);
        QCOMPARE(walk.x, 100);
    }
    const Banner::Step step = walk.tick(narrowedWidth);
    QCOMPARE(walk.phase, 3);
    QCOMPARE(step.wrapped, wraps);
    QCOMPARE(walk.x, wraps ? 10 : 104);
    if (wraps)
        QCOMPARE(step.wrapEraserX, 100 - 85);
}

void TestBanner::titleColourFollowsPhase()
{
    QCOMPARE(Banner::titleColor(1), QColor(0, 50, 255));
    QCOMPARE(Banner::titleColor(2), QColor(0, 100, 255));
    QCOMPARE(Banner::titleColor(3), QColor(0, 150, 255));
    QCOMPARE(Banner::titleColor(4), QColor(0, 200, 255));
}

void TestBanner::tickPaintsFigureAndTitle()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    restartBanner(form);
    QCOMPARE(form->HeaderControl1->width(), 546);

    // The first tick draws the figure's first pose at x 0; the title lies wholly left of
    // the strip.
    form->Timer1Timer();
    const QColor face = form->palette().color(QPalette::Button);
    QImage expected(16, 16, QImage::Format_ARGB32_Premultiplied);
    {
        expected.fill(face);
        QPainter painter(&expected);
        painter.drawImage(0, 0, form->ImageList1.image(13));
    }
    QImage canvas = form->HeaderControl1->Canvas().copy();
    QCOMPARE(canvas.copy(0, 1, 16, 16), expected);
    QVERIFY(inkColumns(canvas, Banner::titleColor(1), face).isEmpty());

    // Further on, the title trails the figure in the phase's blue, left of its cell.
    while (form->BannerX < 120)
        form->Timer1Timer();
    canvas = form->HeaderControl1->Canvas().copy();
    const QList<int> title = inkColumns(canvas, Banner::titleColor(form->BannerPhase), face);
    QVERIFY(!title.isEmpty());
    QVERIFY2(title.first() >= form->BannerX - 85 - 9, qPrintable(QString::number(title.first())));
    QVERIFY2(title.last() < form->BannerX, qPrintable(QString::number(title.last())));
    // Only the current figure is on the strip: nothing right of its cell.
    for (int x = form->BannerX + 16; x < canvas.width(); ++x)
        for (int y = 0; y < canvas.height(); ++y)
            QVERIFY(qAlpha(canvas.pixel(x, y)) == 0);
}

void TestBanner::wrapErasesTheOldTitle()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    restartBanner(form);
    while (form->BannerX != 544 || form->BannerPhase != 2)
        form->Timer1Timer();
    const QColor face = form->palette().color(QPalette::Button);
    QVERIFY(!inkColumns(form->HeaderControl1->Canvas(), Banner::titleColor(2), face).isEmpty());

    form->Timer1Timer();
    QCOMPARE(form->BannerX, 10);
    QCOMPARE(form->BannerPhase, 3);
    // The eraser covers the old title from 85 pixels left of where the figure stood, and the
    // figure's old cell is plain; the new title is at the left end.
    const QImage canvas = form->HeaderControl1->Canvas();
    const int eraserEnd =
        459 + QFontMetrics(form->HeaderControl1->Font).horizontalAdvance(Banner::Eraser);
    QVERIFY(eraserEnd > 540);
    for (int x = 459; x < canvas.width(); ++x)
        for (int y = 1; y < 13; ++y)
            QCOMPARE(canvas.pixelColor(x, y), face);
    QVERIFY(!inkColumns(canvas, Banner::titleColor(3), face).isEmpty());
    QVERIFY(inkColumns(canvas, Banner::titleColor(3), face).last() < 10);
}

void TestBanner::repaintWipesDrawingButKeepsState()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    restartBanner(form);
    for (int i = 0; i < 7; ++i)
        form->Timer1Timer();
    QVERIFY(!isBlank(form->HeaderControl1->Canvas()));

    form->FormPaint();
    QVERIFY(isBlank(form->HeaderControl1->Canvas()));
    QCOMPARE(form->BannerX, 8);
    QCOMPARE(form->BannerPhase, 3);

    // The next tick draws the figure again where it stood.
    form->Timer1Timer();
    QVERIFY(!isBlank(form->HeaderControl1->Canvas().copy(8, 1, 16, 16)));
}

void TestBanner::onlyThePaintOfTheWindowItselfWipes()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    restartBanner(form);
    for (int i = 0; i < 7; ++i)
        form->Timer1Timer();

    // Children that let the window show through repaint, as a hovered toolbar button or a
    // changed status text does.
    form->ToolBar1->widgetForAction(form->ToolBar1->actions().constFirst())->repaint();
    form->StatusBar1->setPanelText(3, QStringLiteral("Lines: 99"));
    form->StatusBar1->repaint();
    QVERIFY(!isBlank(form->HeaderControl1->Canvas()));

    form->repaint();
    QVERIFY(isBlank(form->HeaderControl1->Canvas()));
}

void TestBanner::timerDrivesTheBanner()
{
    EditorFixture fixture;
    TForm1 *form = fixture.form.get();
    QCOMPARE(form->Timer1->interval(), 200);
    QVERIFY(form->Timer1->isActive());
    restartBanner(form);
    QVERIFY(QMetaObject::invokeMethod(form->Timer1, "timeout"));
    QCOMPARE(form->BannerPhase, 1);
}

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
