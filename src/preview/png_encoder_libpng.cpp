// The PNG encoder on Linux: libpng, writing into memory. libpng is loaded the first time a
// picture is encoded, so that a conversion without a preview starts without it and its zlib.
#include <dlfcn.h>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstddef>
#include <optional>
#include <string>

#include "preview/png_encoder.h"

namespace quendral::preview {
namespace {

// The libpng functions the encoder calls.
struct Libpng {
    decltype(&png_create_write_struct) createWriteStruct;
    decltype(&png_create_info_struct) createInfoStruct;
    decltype(&png_destroy_write_struct) destroyWriteStruct;
    decltype(&png_set_write_fn) setWriteFn;
    decltype(&png_get_io_ptr) getIoPtr;
    decltype(&png_set_compression_level) setCompressionLevel;
    decltype(&png_set_longjmp_fn) setLongjmpFn;
    decltype(&png_error) error;
    decltype(&png_set_IHDR) setIhdr;
    decltype(&png_set_PLTE) setPlte;
    decltype(&png_write_info) writeInfo;
    decltype(&png_write_row) writeRow;
    decltype(&png_write_end) writeEnd;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Libpng> load() {
    const std::string soname = "libpng" + std::to_string(PNG_LIBPNG_VER_DLLNUM) + ".so." +
                               std::to_string(PNG_LIBPNG_VER_SONUM);
    void* library = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    Libpng png{};
    const bool found = find(library, "png_create_write_struct", png.createWriteStruct) &&
                       find(library, "png_create_info_struct", png.createInfoStruct) &&
                       find(library, "png_destroy_write_struct", png.destroyWriteStruct) &&
                       find(library, "png_set_write_fn", png.setWriteFn) &&
                       find(library, "png_get_io_ptr", png.getIoPtr) &&
                       find(library, "png_set_compression_level", png.setCompressionLevel) &&
                       find(library, "png_set_longjmp_fn", png.setLongjmpFn) &&
                       find(library, "png_error", png.error) &&
                       find(library, "png_set_IHDR", png.setIhdr) &&
                       find(library, "png_set_PLTE", png.setPlte) &&
                       find(library, "png_write_info", png.writeInfo) &&
                       find(library, "png_write_row", png.writeRow) &&
                       find(library, "png_write_end", png.writeEnd);
    if (!found) return std::nullopt;  // stays loaded: a second try would find the same
    return png;
}

// libpng, loaded once; none when the system has no libpng of the version built against.
const Libpng* libpng() {
    static const std::optional<Libpng> loaded = load();
    return loaded ? &*loaded : nullptr;
}

// Where an error returns to, as png_jmpbuf() gives it.
std::jmp_buf& jumpBuffer(const Libpng& lib, png_structp png) {
    return *lib.setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf));
}

struct Output {
    std::string bytes;
    bool full = false;  // the bytes could not grow: the encoding is lost
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<Output*>(libpng()->getIoPtr(png));
    try {
        output->bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        output->full = true;
        libpng()->error(png, "out of memory");
    }
}

void flushNothing(png_structp /*png*/) {}

// The caller says what failed; libpng's own words would only reach the terminal.
[[noreturn]] void stopQuietly(png_structp png, png_const_charp /*message*/) {
    std::longjmp(jumpBuffer(*libpng(), png), 1);
}
void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng leaves this function by longjmp on an error, so it holds nothing with a destructor.
bool writeRows(const Libpng& lib, png_structp png, png_infop info, const IndexedPicture& picture,
               const png_color* colours) {
    if (setjmp(jumpBuffer(lib, png))) return false;
    lib.setIhdr(png, info, static_cast<png_uint_32>(picture.width),
                static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_PALETTE,
                PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.setPlte(png, info, colours, static_cast<int>(picture.colours.size()));
    lib.writeInfo(png, info);
    const png_byte* row = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y, row += picture.width)
        lib.writeRow(png, row);
    lib.writeEnd(png, nullptr);
    return true;
}

}  // namespace

Expected<std::string, std::string> encodePng(const IndexedPicture& picture) {
    if (picture.colours.empty() || picture.colours.size() > PNG_MAX_PALETTE_LENGTH)
        return Unexpected{std::string{"the picture has no colour table PNG can hold"}};
    std::array<png_color, PNG_MAX_PALETTE_LENGTH> colours{};
    for (std::size_t i = 0; i < picture.colours.size(); ++i)
        colours[i] = {picture.colours[i].red, picture.colours[i].green, picture.colours[i].blue};

    const Libpng* lib = libpng();
    if (lib == nullptr) return Unexpected{std::string{"the PNG library could not be loaded"}};
    png_structp png =
        lib->createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, stopQuietly, ignoreWarning);
    png_infop info = png != nullptr ? lib->createInfoStruct(png) : nullptr;
    if (info == nullptr) {
        lib->destroyWriteStruct(&png, nullptr);
        return Unexpected{std::string{"the PNG encoder could not start"}};
    }
    Output output;
    lib->setWriteFn(png, &output, appendBytes, flushNothing);
    // zlib's level 3 deflates the widest game-layout preview five times faster than its
    // default level 6, into a file under a tenth larger.
    lib->setCompressionLevel(png, 3);
    const bool written = writeRows(*lib, png, info, picture, colours.data());
    lib->destroyWriteStruct(&png, &info);
    if (!written || output.full) return Unexpected{std::string{"the PNG encoder failed"}};
    return std::move(output.bytes);
}

}  // namespace quendral::preview
