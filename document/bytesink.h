#pragma once

#include <QByteArrayView>
#include <functional>

// Receives bytes piece by piece, in order: a file is written as it is made, without the
// whole of it in memory first.
using ByteSink = std::function<void(QByteArrayView bytes)>;
