// Compares PNG files as pixels, decoded by the Windows Imaging Component: the Linux and the
// Windows program encode the same previews with different encoders, so their bytes may
// differ where their pixels must not.
// Usage: same_pixels FOLDER-A FOLDER-B NAME...   (exit status 0 when every NAME matches)
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Pixels {
    UINT width = 0;
    UINT height = 0;
    std::vector<BYTE> bgra;
};

template <typename Interface>
struct Held {
    Interface* pointer = nullptr;
    ~Held() {
        if (pointer != nullptr) pointer->Release();
    }
};

bool decode(IWICImagingFactory* factory, const std::wstring& path, Pixels& pixels) {
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICBitmapSource> converted;
    HRESULT result = factory->CreateDecoderFromFilename(
        path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder.pointer);
    if (SUCCEEDED(result)) result = decoder.pointer->GetFrame(0, &frame.pointer);
    if (SUCCEEDED(result))
        result =
            WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.pointer, &converted.pointer);
    if (SUCCEEDED(result)) result = converted.pointer->GetSize(&pixels.width, &pixels.height);
    if (FAILED(result)) return false;
    pixels.bgra.resize(std::size_t{4} * pixels.width * pixels.height);
    return SUCCEEDED(converted.pointer->CopyPixels(
        nullptr, 4 * pixels.width, static_cast<UINT>(pixels.bgra.size()), pixels.bgra.data()));
}

// Whether the two files decode to the same pixels; says why not.
bool samePixels(IWICImagingFactory* factory, const std::wstring& first,
                const std::wstring& second) {
    Pixels a, b;
    if (!decode(factory, first, a) || !decode(factory, second, b)) {
        std::printf("%ls or %ls: not a PNG that decodes\n", first.c_str(), second.c_str());
        return false;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("%ls: %ux%u against %ux%u\n", second.c_str(), a.width, a.height, b.width,
                    b.height);
        return false;
    }
    for (std::size_t i = 0; i < a.bgra.size(); i += 4) {
        if (a.bgra[i] != b.bgra[i] || a.bgra[i + 1] != b.bgra[i + 1] ||
            a.bgra[i + 2] != b.bgra[i + 2]) {
            const std::size_t pixel = i / 4;
            std::printf("%ls: pixel %zu,%zu differs\n", second.c_str(), pixel % a.width,
                        pixel / a.width);
            return false;
        }
    }
    return true;
}

}  // namespace

// wmain, made the entry point with -municode, takes the names in UTF-16 as Windows holds them.
int wmain(int argc, wchar_t* argv[]) {
    if (argc < 3) {
        std::printf("usage: same_pixels FOLDER-A FOLDER-B NAME...\n");
        return 2;
    }
    if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 2;
    int status = 0;
    {
        Held<IWICImagingFactory> factory;
        if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(&factory.pointer)))) {
            std::printf("the Windows Imaging Component is missing\n");
            status = 2;
        }
        for (int i = 3; status != 2 && i < argc; ++i) {
            const std::wstring name = argv[i];
            if (!samePixels(factory.pointer, std::wstring{argv[1]} + L"/" + name,
                            std::wstring{argv[2]} + L"/" + name))
                status = 1;
        }
    }
    ::CoUninitialize();
    return status;
}
