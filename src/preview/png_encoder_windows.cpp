// The PNG encoder on Windows: the Windows Imaging Component, part of every Windows, writing
// into a stream in memory.
#include <objidl.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <vector>

#include "preview/png_encoder.h"

namespace quendral::preview {
namespace {

// Holds one COM interface and releases it when done.
template <typename Interface>
class ComPointer {
  public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    // Hands the empty slot to a COM creation call; each holder here is filled once, so no earlier
    // interface is overwritten.
    Interface** put() { return &pointer_; }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }

  private:
    Interface* pointer_ = nullptr;
};

// COM is started for the encoding and stopped after it, unless the thread had it already.
class ComSession {
  public:
    // SUCCEEDED also covers S_FALSE, which means the thread was already in the multithreaded
    // apartment and still needs its own CoUninitialize. A thread in another apartment fails here,
    // keeps its COM, and nothing is undone.
    ComSession() : started_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;
    ~ComSession() {
        if (started_) ::CoUninitialize();
    }

  private:
    bool started_;
};

Unexpected<std::string> failure(const char* what, HRESULT result) {
    char code[16];
    // The HRESULT is written as eight hex digits, so E_FAIL reads as error 0x80004005.
    std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(result));
    return Unexpected{std::string{"the Windows Imaging Component could not "} + what +
                      " (error 0x" + code + ")"};
}

std::vector<WICColor> wicColours(const IndexedPicture& picture) {
    std::vector<WICColor> colours;
    // WICColor is 0xAARRGGBB with alpha forced opaque: red 255, green 128, blue 0 gives
    // 0xFFFF8000.
    for (const palette::Rgb& c : picture.colours)
        colours.push_back(0xFF000000u | (WICColor{c.red} << 16) | (WICColor{c.green} << 8) |
                          c.blue);
    return colours;
}

// The picture as one frame of 8-bit indices and its colour table.
HRESULT writeFrame(IWICImagingFactory* factory, IWICBitmapFrameEncode* frame,
                   const IndexedPicture& picture) {
    // Each step runs only while every earlier one succeeded, so the first failure's HRESULT is the
    // one returned.
    HRESULT result = frame->Initialize(nullptr);
    if (SUCCEEDED(result))
        result =
            frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height));
    WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
    if (SUCCEEDED(result)) result = frame->SetPixelFormat(&format);
    // SetPixelFormat may replace the requested format with one the encoder supports. Any format
    // but 8-bit indexed would misread the pixels, so that case fails here.
    if (SUCCEEDED(result) && !IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed))
        result = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    ComPointer<IWICPalette> palette;
    if (SUCCEEDED(result)) result = factory->CreatePalette(palette.put());
    std::vector<WICColor> colours = wicColours(picture);
    if (SUCCEEDED(result))
        result = palette->InitializeCustom(colours.data(), static_cast<UINT>(colours.size()));
    if (SUCCEEDED(result)) result = frame->SetPalette(palette.get());
    // Each index is one byte, so a row is width bytes and the whole buffer is width * height
    // bytes.
    const auto stride = static_cast<UINT>(picture.width);
    if (SUCCEEDED(result)) {
        result = frame->WritePixels(static_cast<UINT>(picture.height), stride,
                                    static_cast<UINT>(picture.pixels.size()),
                                    const_cast<BYTE*>(picture.pixels.data()));
    }
    if (SUCCEEDED(result)) result = frame->Commit();
    return result;
}

// What the stream holds, from its start.
Expected<std::string, std::string> streamBytes(IStream* stream) {
    HGLOBAL memory = nullptr;
    HRESULT result = ::GetHGlobalFromStream(stream, &memory);
    STATSTG about{};
    if (SUCCEEDED(result)) result = stream->Stat(&about, STATFLAG_NONAME);
    if (FAILED(result)) return failure("read back the PNG", result);
    const void* bytes = ::GlobalLock(memory);
    if (bytes == nullptr) return failure("read back the PNG", HRESULT_FROM_WIN32(::GetLastError()));
    // The size comes from Stat because the HGLOBAL can be larger than what was written; the
    // stream's seek position plays no part.
    std::string png(static_cast<const char*>(bytes),
                    static_cast<std::size_t>(about.cbSize.QuadPart));
    ::GlobalUnlock(memory);
    return png;
}

}  // namespace

Expected<std::string, std::string> encodePng(const IndexedPicture& picture) {
    // 256 is the largest palette PNG can hold.
    if (picture.colours.empty() || picture.colours.size() > 256)
        return Unexpected{std::string{"the picture has no colour table PNG can hold"}};
    // Declared before every ComPointer so it is destroyed after them: all interfaces are released
    // before COM is stopped.
    const ComSession session;
    ComPointer<IWICImagingFactory> factory;
    HRESULT result =
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.put()));
    if (FAILED(result)) return failure("start", result);
    ComPointer<IStream> stream;
    // TRUE frees the stream's memory when the stream is released, which happens only after
    // streamBytes has copied it.
    result = ::CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    if (FAILED(result)) return failure("make a stream in memory", result);
    ComPointer<IWICBitmapEncoder> encoder;
    result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put());
    if (SUCCEEDED(result)) result = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache);
    ComPointer<IWICBitmapFrameEncode> frame;
    // No options bag is passed, so the PNG frame takes the encoder's defaults.
    if (SUCCEEDED(result)) result = encoder->CreateNewFrame(frame.put(), nullptr);
    if (SUCCEEDED(result)) result = writeFrame(factory.get(), frame.get(), picture);
    // The frame and the encoder are both committed before the bytes are read; otherwise the stream
    // may hold an incomplete file.
    if (SUCCEEDED(result)) result = encoder->Commit();
    if (FAILED(result)) return failure("encode the PNG", result);
    return streamBytes(stream.get());
}

}  // namespace quendral::preview
