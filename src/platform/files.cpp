#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/buffered_file.h"
#include "platform/system_files.h"

namespace quendral::platform {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kSuffixLength = 6;

// Six letters or digits, unpredictable enough that a name made of them is free first time.
std::string randomsuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        suffix += kAlphabet[random() % (sizeof kAlphabet - 1)];
    return suffix;
}

}  // namespace

std::string system::temporaryname(const std::string& target) {
    return std::string{target}.append(kTemporaryMark) + randomsuffix();
}

bool system::istemporaryname(std::string_view name, std::string_view targetname) {
    if (name.size() != targetname.size() + kTemporaryMark.size() + kSuffixLength ||
        !name.starts_with(targetname) ||
        !name.substr(targetname.size()).starts_with(kTemporaryMark)) {
        return false;
    }
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

Status savefile(const std::string& path, std::string_view bytes, bool replace) {
    auto file = BufferedFile::createTemporary(path);
    if (!file) return Unexpected{file.error()};
    if (auto written = file->write(bytes); !written) return written;
    return file->commit(replace);
}

}  // namespace quendral::platform
