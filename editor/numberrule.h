#pragma once

#include <QString>

namespace NumberRule
{

// Reads a whole number the way the size box does: leading blanks skipped, then an optional
// "+" or "-", or a "$" that makes the digits hexadecimal, then digits up to the first
// character that is not one. A "-" counts only when the digits run to the end of the text.
// No digit where the first should be gives 0. Values beyond 32 bits stop at the nearest
// 32-bit limit.
int read(const QString &text);

} // namespace NumberRule
