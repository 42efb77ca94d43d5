// The names that files get while they are written, before they take their own.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/system_files.h"

namespace quendral::platform::system {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
// The longest name a file may have on the file systems the tool meets (ext4, NTFS, vfat).
constexpr std::size_t kLongestName = 255;

// Six letters or digits, unpredictable enough that a name made of them is free first time.
std::string randomSuffix() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Made once a thread: making one asks the processor what it offers, which is slow in a
    // virtual machine.
    thread_local std::random_device random;
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        suffix += kAlphabet[random() % (sizeof kAlphabet - 1)];
    return suffix;
}

// What the temporary names of a file named `targetName` start with: the name itself, or,
// where the name leaves no room for the mark and suffix, a short stand-in made from it, so
// that a file whose name is as long as names may be can still be written again.
std::string temporaryStem(std::string_view targetName) {
    if (targetName.size() + kTemporaryMark.size() + kSuffixLength <= kLongestName) {
        return std::string{targetName};
    }
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : targetName)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char stem[10];
    std::snprintf(stem, sizeof stem, "~%08x", static_cast<unsigned>(hash));
    return stem;
}

}  // namespace

std::string temporaryName(const std::string& target) {
    const std::size_t folder = folderLength(target);
    return target.substr(0, folder) + temporaryStem(std::string_view{target}.substr(folder)) +
           std::string{kTemporaryMark} + randomSuffix();
}

bool isTemporaryName(std::string_view name, std::string_view targetName) {
    const std::string stem = temporaryStem(targetName);
    if (name.size() != stem.size() + kTemporaryMark.size() + kSuffixLength ||
        !name.starts_with(stem) || !name.substr(stem.size()).starts_with(kTemporaryMark)) {
        return false;
    }
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace quendral::platform::system
