#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace pk {

class Canvas;

// Decoded pixels, held as premultiplied ARGB32 (one native-endian 32-bit word per pixel, alpha in
// the top byte), the layout the drawing backend blends from directly. An Image is a handle:
// copies share the same pixels; copy() makes an independent one. A null Image has no pixels.
class Image {
public:
    Image();
    ~Image();
    Image(const Image&);
    Image& operator=(const Image&);
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;

    // Transparent black pixels; an opaque image starts black and keeps alpha 255 everywhere.
    static Image create(int width, int height, bool opaque = false);
    // PNG or JPEG, told apart by their signatures. A null Image and `error` set on failure.
    static Image decode(const void* data, std::size_t size, std::string* error = nullptr);
    static Image load(const std::string& path, std::string* error = nullptr);

    bool isNull() const { return !m_impl; }
    int width() const;
    int height() const;
    Size size() const { return {float(width()), float(height())}; }
    // True when every pixel has alpha 255 (JPEGs, PNGs without transparency): drawing may then
    // skip blending.
    bool isOpaque() const;

    // Straight (un-premultiplied) RGBA of one pixel, origin top left; transparent black outside.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);
    void fill(Color4B color);
    // Raw premultiplied rows. Call markDirty() after writing through them.
    std::uint32_t* pixels();
    const std::uint32_t* pixels() const;
    // Words per row.
    int stride() const;
    void markDirty();

    Image copy() const;

    // The bytes of the pixels and of the scaled, turned and tinted copies drawing keeps of them.
    std::size_t bytes() const;

    // Changes whenever the pixels may have; no two pictures of the process, alive or gone, share
    // one, so it tells a picture's content apart from every other (0 for a null Image).
    std::uint64_t revision() const;

    // PNG through the fast writer (zlib level 1 by default); opaque images are written as RGB.
    bool savePng(const std::string& path, int compressionLevel = 1) const;
    std::string encodePng(int compressionLevel = 1) const;
    bool saveJpeg(const std::string& path, int quality = 90) const;
    std::string encodeJpeg(int quality = 90) const;

private:
    friend class Canvas;
    struct Impl;
    explicit Image(std::shared_ptr<Impl> impl);
    // The backend surface, and a tinted copy of one region of it (kept per region and tint) for
    // colour-multiplied draws: a sheet frame tinted costs that frame, not the sheet. With `withAlpha`
    // an opaque picture's copy carries an alpha channel too, which the backend scales far faster.
    void* surface() const;
    void* tintedRegion(Color3B tint, int x, int y, int width, int height, bool withAlpha = false) const;

    // Pictures the canvas derives from these pixels (a pre-transformed copy of a region), kept
    // until the pixels change, the least recently used dropped past a budget. A kept entry
    // without a surface records that a key was asked for once.
    struct DerivedKey {
        std::array<double, 10> values{};
        bool operator==(const DerivedKey&) const = default;
    };
    struct Derived {
        void* surface = nullptr;
        // Where the canvas placed it when it was made, in its own terms.
        double x = 0, y = 0, tx = 0, ty = 0;
    };
    const Derived* findDerived(const DerivedKey& key) const;
    // Takes over `derived.surface`.
    void keepDerived(const DerivedKey& key, const Derived& derived) const;
    // Drops every derived picture (the pixels changed under them).
    void dropDerived() const;
    // The canvas drew on these pixels.
    void changed() const;

    std::shared_ptr<Impl> m_impl;
};

} // namespace pk
