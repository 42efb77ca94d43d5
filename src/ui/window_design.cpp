#include "ui/window_design.h"

#include <cmath>

#include "ui/contact.h"

namespace quendral::ui {

std::string authorText() {
    return kAuthor;
}

std::string contactText() {
    return std::string("Email:  ") + kContactEmail + "   Internet:  " + kWebAddress;
}

std::string percentText(float percent) {
    const long whole = std::lround(percent);
    return (whole == 0 ? std::string() : std::to_string(whole)) + '%';
}

}  // namespace quendral::ui
