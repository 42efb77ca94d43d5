#pragma once

#include <QFontMetrics>
#include <QSize>

#include "ui/path_text.h"

namespace quendral::ui {

// Measures texts in the font of `metrics`, fitted to `room` with the text flags `flags`
// (alignment, word wrap).
TextMeasure measureIn(const QFontMetrics& metrics, const QSize& room, int flags);

}  // namespace quendral::ui
