#include "ui/path_text.h"

namespace quendral::ui {
namespace {

bool fits(const QString& text, const QFontMetrics& metrics, const QSize& room, int flags) {
    const QRect used = metrics.boundingRect(QRect(QPoint(0, 0), room), flags, text);
    return used.width() <= room.width() && used.height() <= room.height();
}

}  // namespace

QString elidefolder(const QString& text, const QString& folder, const QFontMetrics& metrics,
                    const QSize& room, int flags) {
    const qsizetype at = folder.isEmpty() ? -1 : text.indexOf(folder);
    if (at < 0 || fits(text, metrics, room, flags)) return text;
    const auto with = [&](int width) {
        QString shorter = text;
        return shorter.replace(at, folder.size(),
                               metrics.elidedText(folder, Qt::ElideMiddle, width));
    };
    // The widest elided folder that fits: the fit only gets easier as the width shrinks.
    int low = 0;
    int high = metrics.horizontalAdvance(folder);
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(with(middle), metrics, room, flags)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return with(low);
}

}  // namespace quendral::ui
