#pragma once

#include <string>
#include <string_view>

#include "build_facts.h"

// Where users reach the project, shown in the About box and in the drive error message. Both
// come from the build; without an address, users are sent where they got the tool.
namespace quendral::ui {

inline constexpr const char* kAuthor = "The QUENDRAL developers";
inline constexpr std::string_view kNoContact = "the place you got QUENDRAL from";

// The address reports go to, or where to turn when there is none.
inline std::string reportAddress(std::string_view email = kContactEmail) {
    return std::string{email.empty() ? kNoContact : email};
}

}  // namespace quendral::ui
