#include "ui/qt/text_measure.h"

#include "ui/qt/places.h"

namespace quendral::ui {
namespace {

constexpr int kUnbounded = 1 << 20;

}  // namespace

TextMeasure measureIn(const QFontMetrics& metrics, const QSize& room, int flags) {
    // The width as the label lays the text out, rounded up, rather than the advance rounded to
    // the nearest: at a fractional scale the advance can pass for a line the label then wraps.
    return {
        [metrics](std::string_view text) {
            return metrics
                .boundingRect(QRect(0, 0, kUnbounded, kUnbounded), Qt::TextSingleLine, nameOf(text))
                .width();
        },
        [metrics, room, flags](std::string_view text) {
            const QRect used = metrics.boundingRect(QRect(QPoint(0, 0), room), flags, nameOf(text));
            return used.width() <= room.width() && used.height() <= room.height();
        }};
}

}  // namespace quendral::ui
