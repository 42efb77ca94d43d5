#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

// Texts that quote a path, made to fit the room they are shown in.
namespace quendral::ui {

// The text as it is when it fits `room`, laid out with the text flags `flags` (alignment, word
// wrap); otherwise the middle of `folder` (where the text quotes it) is elided, no more than
// needed, so that the words before the path, the file name and the words after it still show.
QString elidefolder(const QString& text, const QString& folder, const QFontMetrics& metrics,
                    const QSize& room, int flags);

}  // namespace quendral::ui
