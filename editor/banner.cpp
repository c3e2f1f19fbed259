// The title banner: a figure walking along the strip under the toolbar, trailed by the title.
#include "tform1.h"

#include "bannerstep.h"
#include "headercontrol.h"

void TForm1::Timer1Timer()
{
    HeaderControl1->Draw(ImageList1, BannerX, 1, Banner::EraserImage);
    const Banner::Step step =
        Banner::advance(BannerX, BannerPhase, HeaderControl1->width(), BannerJitter);
    if (step.wrapped)
        HeaderControl1->TextOut(step.wrapEraserX, 1, Banner::Eraser);
    HeaderControl1->Draw(ImageList1, BannerX, 1, Banner::EraserImage + BannerPhase);
    HeaderControl1->BrushColor = palette().color(QPalette::Button);
    HeaderControl1->FontColor = Banner::titleColor(BannerPhase);
    HeaderControl1->TextOut(step.titleX, 2, Banner::Title);
}
