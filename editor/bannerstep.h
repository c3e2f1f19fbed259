#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// The arithmetic of the title banner, kept apart from the painting so that a tick can be
// followed without a window.
namespace Banner
{

// The wholly transparent picture of the image strip, which paints a plain cell; the four
// poses of the walk follow it, one for each phase.
constexpr int EraserImage = 12;

// The title trails the figure by this many pixels, plus the jitter.
constexpr int TitleOffset = 85;
// Where the figure starts again after running off the right end.
constexpr int WrapX = 10;

extern const QString Title;
// Covers the old title at a wrap.
extern const QString Eraser;

// A fixed linear congruential generator: the same jitter every run, 0 to 9 each draw.
class JitterGenerator
{
public:
    int next();

private:
    uint32_t m_state = 0;
};

// What one tick does besides drawing the figure at the new x.
struct Step {
    bool wrapped = false;
    int wrapEraserX = 0; // the 35-space eraser's x, when wrapped
    int titleX = 0;
};

// Moves the figure one tick on a strip of the given width, updating x and phase.
Step advance(int32_t &x, int32_t &phase, int stripWidth, JitterGenerator &jitter);

// The title's colour for a phase: blue, with more green at every step of the walk.
QColor titleColor(int32_t phase);

} // namespace Banner
