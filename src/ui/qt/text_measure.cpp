#include "ui/qt/text_measure.h"

#include "ui/qt/places.h"

namespace quendral::ui {

TextMeasure measureIn(const QFontMetrics& metrics, const QSize& room, int flags) {
    return {[metrics](std::string_view text) { return metrics.horizontalAdvance(nameOf(text)); },
            [metrics, room, flags](std::string_view text) {
                const QRect used =
                    metrics.boundingRect(QRect(QPoint(0, 0), room), flags, nameOf(text));
                return used.width() <= room.width() && used.height() <= room.height();
            }};
}

}  // namespace quendral::ui
