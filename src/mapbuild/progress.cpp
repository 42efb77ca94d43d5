#include "mapbuild/progress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "mapbuild/host.h"

namespace quendral {
namespace {

constexpr int kFloatDigits = 24;  // bits of a float's significand

// How many of the next sums from `value`, at most `count`, stay inside value's band
// [2^(e-1), 2^e) and below `below`, when every one of them adds the same rounded amount;
// `value` moves past them. 0 when that cannot be told, and the caller sums singly.
std::size_t bandSteps(float& value, float step, float below, std::size_t count) {
    if (!(value > 0) || !(step > 0) || !std::isfinite(below)) return 0;
    int e = 0;
    (void)std::frexp(value, &e);
    const double top = std::ldexp(1.0, e);
    const double unit = std::ldexp(1.0, e - kFloatDigits);  // the float spacing in the band
    // value + step rounds to a multiple of `unit`; while it stays in the band, by the same
    // amount every time, unless step lies halfway between two multiples (ties go to even).
    const double units = static_cast<double>(step) / unit;
    const double whole = std::floor(units);
    if (units - whole == 0.5 || units > 0x1p40) return 0;
    const auto rise = static_cast<std::int64_t>(units - whole < 0.5 ? whole : whole + 1);
    if (rise <= 0) return 0;
    // Sums stay below `limit`: `below`, and the band's top, where the spacing doubles. The
    // sum before one below the top cannot leave the band: it is at most half a unit above.
    const double limit = std::min(static_cast<double>(below), top);
    if (!(limit > value)) return 0;
    const auto room = static_cast<std::int64_t>(std::ceil((limit - value) / unit));
    const auto n = std::min<std::int64_t>((room - 1) / rise, static_cast<std::int64_t>(count));
    if (n <= 0) return 0;
    value = static_cast<float>(value + static_cast<double>(n * rise) * unit);
    return static_cast<std::size_t>(n);
}

}  // namespace

std::size_t quietSteps(float& value, float step, float below, std::size_t count) {
    float v = value;
    std::size_t taken = 0;
    while (taken < count) {
        const std::size_t jumped = bandSteps(v, step, below, count - taken);
        taken += jumped;
        if (taken == count) break;
        // The step across a band's top, or one that cannot be counted ahead.
        if (!(v + step < below)) break;
        v += step;
        ++taken;
    }
    value = v;
    return taken;
}

void advanceprogress(Progress& progress, float cap, std::size_t count) {
    // floor(next) > value exactly when next reaches the first whole number above value.
    float nextWhole = wholePart(progress.value) + 1;
    for (std::size_t left = count; left > 0;) {
        left -= quietSteps(progress.value, progress.step, nextWhole, left);
        if (left == 0) break;
        const float next = progress.value + progress.step;
        const float whole = wholePart(next);
        if (whole < cap) progress.host->updateprogress(wholePart(progress.value));
        nextWhole = whole + 1;
        progress.value = next;
        --left;
    }
}

void setProgress(Progress& progress, float value) {
    progress.value = value;
    progress.host->updateprogress(value);
}

}  // namespace quendral
