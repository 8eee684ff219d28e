/*
 * Pictures are kept as cairo image surfaces of 32-bit premultiplied words, decoded from PNG or
 * JPEG bytes and encoded back to them. Handles copied from one another share one Impl, so a change
 * made through one shows in the others; copy() gives separate pixels. Code that writes words
 * directly takes pixels(), which flushes cairo, and then calls markDirty(), which drops the
 * derived surfaces and takes a new revision. The JPEG code and the PNG writer leave fatal errors
 * by longjmp, so what has a destructor lives in the callers of the functions that call setjmp.
 */
#include "engine/render/Image.h"

#include <cairo.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pk {

namespace {

constexpr std::uint32_t kAlphaMask = 0xff000000u;

// Gives c * a / 255 rounded to nearest without a division, for both values in 0..255. For c = 200
// and a = 128, t is 25728, t >> 8 is 100, and 25828 >> 8 gives 100 (exactly 100.39).
std::uint8_t mulDiv255(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// The result keeps each colour channel at or below alpha, as cairo requires: r = 255 with a = 128
// is stored as 128.
std::uint32_t premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (a == 255) {
        return kAlphaMask | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }
    // A fully transparent pixel has one form, all zero, so its colour cannot be read back.
    if (a == 0) {
        return 0;
    }
    return (std::uint32_t(a) << 24) | (std::uint32_t(mulDiv255(r, a)) << 16) |
           (std::uint32_t(mulDiv255(g, a)) << 8) | mulDiv255(b, a);
}

// Rounds to nearest; `a` must not be 0. A stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// The cap matters for a word whose channel exceeds its alpha, which would otherwise wrap when cut
// to a byte.
std::uint8_t unpremultiplyChannel(unsigned c, unsigned a) {
    unsigned v = (c * 255 + a / 2) / a;
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

Color4B unpremultiply(std::uint32_t p) {
    unsigned a = p >> 24;
    unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (a == 255) {
        return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255};
    }
    // Must come before the division by alpha below.
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    return {unpremultiplyChannel(r, a), unpremultiplyChannel(g, a), unpremultiplyChannel(b, a),
            std::uint8_t(a)};
}

// Pictures come and go as screens change. glibc raises its threshold for mapping a block of its
// own after the first large free, and keeps later pictures in a heap that never shrinks; fixing
// the threshold gives a freed picture's memory back to the system.
void keepPicturesMapped() {
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // The static initialiser makes the call once, before the first surface is allocated. A 256 x
    // 256 picture takes 262144 bytes, over the 131072 set here, so it gets a mapping of its own.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    (void)fixed;
#endif
}

cairo_surface_t* newSurface(int width, int height, bool opaque) {
    keepPicturesMapped();
    cairo_surface_t* s =
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    // On failure cairo returns a surface in an error state, not null. It is turned into null here,
    // so callers test only the pointer; on success they own the one reference.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

void setError(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
}

// A file's header alone can claim any size; pictures past these are refused before their
// pixels are allocated (the game's largest sheets are 4096 on a side).
constexpr std::uint64_t kMaxSide = 16384;
// 67108864 pixels, or 256 MiB at four bytes each. A 16384 x 4096 picture just passes; 16384 x 8192
// has allowed sides but too many pixels.
constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;

// The sides are tested first, so the product is only formed from values up to 16384 and cannot
// overflow.
bool tooLarge(std::uint64_t width, std::uint64_t height) {
    return width > kMaxSide || height > kMaxSide || width * height > kMaxPixels;
}

std::string sizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// One counter serves all pictures, so two pictures never hold the same number. It starts at 1,
// which leaves 0 for a null picture.
std::uint64_t nextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

// What all handles to one picture share. It owns one reference to its surface and one to each
// derived surface; create() sets the surface right after construction, and the size methods need
// it set.
struct Image::Impl {
    cairo_surface_t* surface = nullptr;
    // True while the surface is RGB24, whose top byte cairo ignores; it has to change together
    // with the surface's format.
    bool opaque = false;
    std::uint64_t revision = nextRevision();
    struct Kept {
        DerivedKey key;
        Derived derived;
        // Size counted when the entry was added; the same number is taken off derivedBytes when it
        // goes.
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    std::vector<Kept> derived;
    // The sum of `bytes` over the entries, so it has to be adjusted wherever an entry is added or
    // removed.
    std::size_t derivedBytes = 0;
    // A count of uses, not a time: the entry with the smallest lastUse is the least recently used.
    std::uint64_t useClock = 0;

    ~Impl() {
        dropAll();
        if (surface) {
            cairo_surface_destroy(surface);
        }
    }
    void dropAll() {
        for (Kept& k : derived) {
            // An entry may hold no surface.
            if (k.derived.surface) {
                cairo_surface_destroy(static_cast<cairo_surface_t*>(k.derived.surface));
            }
        }
        derived.clear();
        derivedBytes = 0;
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // In 32-bit words, where cairo counts bytes; pointer steps on uint32_t rows need this one.
    int stride() const { return cairo_image_surface_get_stride(surface) / 4; }
    // Does not flush, so callers flush first. The offset is computed as ptrdiff_t so that a tall
    // picture does not overflow int.
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface));
    }
    // An opaque image that is given a translucent pixel becomes a blended one.
    void makeTranslucent() {
        if (!opaque) {
            return;
        }
        // A cairo surface's format is fixed when it is created, so the pixels move to a new ARGB32
        // surface. If that cannot be allocated, the old surface and the flag stay as they were.
        cairo_surface_t* s = newSurface(width(), height(), false);
        if (!s) {
            return;
        }
        cairo_surface_flush(surface);
        for (int y = 0; y < height(); ++y) {
            auto* dst = reinterpret_cast<std::uint32_t*>(
                cairo_image_surface_get_data(s) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(s));
            const std::uint32_t* src = row(y);
            for (int x = 0; x < width(); ++x) {
                // The top byte of an RGB24 word means nothing to cairo and may hold anything, but
                // here it becomes alpha, so it is forced to 255.
                dst[x] = src[x] | kAlphaMask;
            }
        }
        cairo_surface_mark_dirty(s);
        // Pointers taken earlier from pixels() or surface() refer to this old surface and have to
        // be fetched again.
        cairo_surface_destroy(surface);
        surface = s;
        opaque = false;
        // Surfaces derived while the picture was opaque may have no alpha channel.
        dropAll();
    }
};

Image::Image() = default;
Image::~Image() = default;
// Copies the shared pointer, not the pixels; the last handle to go frees the Impl.
Image::Image(const Image&) = default;
Image& Image::operator=(const Image&) = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(Image&&) noexcept = default;
Image::Image(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Returns a null picture for a side of zero or less or when allocation fails. A translucent
// picture starts fully transparent, since cairo zeroes new surfaces; an opaque one starts black.
Image Image::create(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    cairo_surface_t* s = newSurface(width, height, opaque);
    if (!s) {
        return {};
    }
    auto impl = std::make_shared<Impl>();
    impl->surface = s;
    impl->opaque = opaque;
    if (opaque) {
        // Keep the unused top byte at 255 so the words read as valid ARGB32 everywhere.
        for (int y = 0; y < height; ++y) {
            std::uint32_t* r = impl->row(y);
            std::fill(r, r + width, kAlphaMask);
        }
        cairo_surface_mark_dirty(s);
    }
    return Image(std::move(impl));
}

namespace {

Image decodePng(const void* data, std::size_t size, std::string* error) {
    png_image png;
    // libpng's simplified API requires a zeroed struct with the version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        setError(error, std::string("PNG: ") + png.message);
        return {};
    }
    if (tooLarge(png.width, png.height)) {
        setError(error, "PNG: picture too large (" + sizeText(png.width, png.height) + ")");
        // Needed here because a read that was begun is being given up before
        // png_image_finish_read, which would release libpng's state.
        png_image_free(&png);
        return {};
    }
    // libpng converts grey, palette and 16-bit files to this layout, so one loop below handles
    // them all. Its alpha is straight, hence the premultiply step.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(std::size_t(png.width) * png.height * 4);
    // No background colour is given, so alpha is kept; a row stride of 0 means tightly packed
    // rows.
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        setError(error, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return {};
    }
    int w = int(png.width), h = int(png.height);
    bool opaque = true;
    // Looks at the alpha bytes, at 3, 7, 11 and so on. A file with an alpha channel that is 255
    // throughout is therefore stored as opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            opaque = false;
            break;
        }
    }
    Image image = Image::create(w, h, opaque);
    if (image.isNull()) {
        setError(error, "PNG: picture too large");
        return {};
    }
    std::uint32_t* px = image.pixels();
    int stride = image.stride();
    const std::uint8_t* src = rgba.data();
    // `src` runs on from row to row because the decoded buffer is packed; the picture's rows are
    // placed by its stride.
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = px + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < w; ++x, src += 4) {
            row[x] = premultiply(src[0], src[1], src[2], src[3]);
        }
    }
    image.markDirty();
    return image;
}

// `mgr` must stay the first member: the callbacks get a pointer to it and cast that back to the
// whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which ends the process. libjpeg expects it not to return, so
// the text is formatted first and then control jumps to the setjmp of the running decode or
// encode.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings stay quiet, except data that ends early: a cut-off file is refused, as a cut-off PNG
// is, rather than shown with its missing part grey and no word said.
void jpegWarning(j_common_ptr cinfo, int level) {
    // Negative levels are warnings; the others are trace messages.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        jpegErrorExit(cinfo);
    }
}

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// A cairo word 0xAARRGGBB lies in memory as B, G, R, A on a little-endian machine, so
// libjpeg-turbo can write finished words, with alpha 255, and no conversion pass is needed.
constexpr J_COLOR_SPACE kNativeArgb = JCS_EXT_BGRA;
#else
constexpr J_COLOR_SPACE kNativeArgb = JCS_EXT_ARGB;
#endif

// Decodes straight into the picture's rows; nothing with a destructor lives across setjmp.
bool decodeJpegInto(jpeg_decompress_struct& cinfo, JpegError& err, const void* data, std::size_t size,
                    Image& out) {
    // A fatal libjpeg error comes back here with a non-zero value and the message already filled
    // in. `out` belongs to the caller, so it is still destroyed normally.
    if (setjmp(err.jump)) {
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // The header gives the size before any pixel memory is taken. Returning without an abort is
    // enough, as the caller destroys the decompressor.
    if (tooLarge(cinfo.image_width, cinfo.image_height)) {
        std::snprintf(err.message, sizeof err.message, "picture too large (%u x %u)",
                      unsigned(cinfo.image_width), unsigned(cinfo.image_height));
        return false;
    }
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but neither into RGB, so those files are converted by hand
    // below. Both output forms take four bytes per pixel and fit the picture's rows.
    cinfo.out_color_space = cmyk ? JCS_CMYK : kNativeArgb;
    jpeg_start_decompress(&cinfo);
    out = Image::create(int(cinfo.output_width), int(cinfo.output_height), true);
    if (out.isNull()) {
        std::snprintf(err.message, sizeof err.message, "picture too large");
        jpeg_abort_decompress(&cinfo);
        return false;
    }
    std::uint32_t* px = out.pixels();
    int stride = out.stride();
    // jpeg_read_scanlines advances output_scanline, so the row address has to be worked out before
    // the call.
    while (cinfo.output_scanline < cinfo.output_height) {
        std::uint32_t* row = px + std::ptrdiff_t(cinfo.output_scanline) * stride;
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row)};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (cmyk) {
            // Adobe writes inverted CMYK; the four bytes of the word are C, M, Y, K in order.
            auto* b = reinterpret_cast<std::uint8_t*>(row);
            for (unsigned x = 0; x < cinfo.output_width; ++x, b += 4) {
                // Inverted, 255 means no ink, so each colour is its stored value scaled by K: C =
                // 255 with K = 128 gives red 128. The word is overwritten in place, after its four
                // bytes have been read.
                unsigned k = b[3];
                row[x] = premultiply(mulDiv255(b[0], k), mulDiv255(b[1], k), mulDiv255(b[2], k), 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

Image decodeJpeg(const void* data, std::size_t size, std::string* error) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    // jpeg_std_error fills in all the handlers, so the two replacements must follow it.
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegWarning;
    err.message[0] = 0;
    Image out;
    bool ok = decodeJpegInto(cinfo, err, data, size, out);
    // Runs after success and failure alike, and releases whatever the decompressor had allocated.
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        setError(error, std::string("JPEG: ") + err.message);
        return {};
    }
    out.markDirty();
    return out;
}

} // namespace

// The format is told from the leading bytes, not from a file name. The sizes are tested before any
// byte is read, so short or empty input ends in the error.
Image Image::decode(const void* data, std::size_t size, std::string* error) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    static const std::uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 8 && std::memcmp(b, pngSig, 8) == 0) {
        return decodePng(data, size, error);
    }
    if (size >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff) {
        return decodeJpeg(data, size, error);
    }
    setError(error, "not a PNG or JPEG picture");
    return {};
}

Image Image::load(const std::string& path, std::string* error) {
    // A folder opens as a stream on Linux and then throws on the first read.
    std::error_code ignored;
    // The error_code overload does not throw; a missing path simply gives false.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        setError(error, "cannot open " + path);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return {};
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Collected apart from the caller's string so that the path can be put in front; on success
    // the caller's string is left untouched.
    std::string why;
    Image image = decode(bytes.data(), bytes.size(), &why);
    if (image.isNull()) {
        setError(error, path + ": " + why);
    }
    return image;
}

int Image::width() const {
    return m_impl ? m_impl->width() : 0;
}
int Image::height() const {
    return m_impl ? m_impl->height() : 0;
}
bool Image::isOpaque() const {
    return m_impl && m_impl->opaque;
}
int Image::stride() const {
    return m_impl ? m_impl->stride() : 0;
}

std::uint32_t* Image::pixels() {
    if (!m_impl) {
        return nullptr;
    }
    // Brings any drawing cairo still holds back into memory before the words are read or written.
    cairo_surface_flush(m_impl->surface);
    return m_impl->row(0);
}

const std::uint32_t* Image::pixels() const {
    if (!m_impl) {
        return nullptr;
    }
    cairo_surface_flush(m_impl->surface);
    return m_impl->row(0);
}

// To be called after writing through pixels(): cairo may hold cached data for the surface, and the
// derived surfaces were made from the old pixels.
void Image::markDirty() {
    if (m_impl) {
        cairo_surface_mark_dirty(m_impl->surface);
        m_impl->dropAll();
        m_impl->revision = nextRevision();
    }
}

// Counts the pixels and the derived surfaces of the shared Impl, so adding this up over several
// handles to one picture counts it more than once.
std::size_t Image::bytes() const {
    if (!m_impl) {
        return 0;
    }
    return std::size_t(cairo_image_surface_get_stride(m_impl->surface)) * std::size_t(height()) +
           m_impl->derivedBytes;
}

std::uint64_t Image::revision() const {
    return m_impl ? m_impl->revision : 0;
}

// Like markDirty() but without telling cairo, which suits drawing made through cairo itself. It
// can be const because the state it changes sits in the shared Impl.
void Image::changed() const {
    if (m_impl) {
        dropDerived();
        m_impl->revision = nextRevision();
    }
}

Color4B Image::pixel(int x, int y) const {
    if (!m_impl || x < 0 || y < 0 || x >= width() || y >= height()) {
        return {0, 0, 0, 0};
    }
    cairo_surface_flush(m_impl->surface);
    std::uint32_t p = m_impl->row(y)[x];
    // The top byte of an opaque picture may be anything after cairo has drawn on it, so it is read
    // as 255.
    return unpremultiply(m_impl->opaque ? (p | kAlphaMask) : p);
}

void Image::setPixel(int x, int y, Color4B color) {
    if (!m_impl || x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    if (color.a != 255) {
        // Has to come before the flush and row(), since it may replace the surface they work on.
        m_impl->makeTranslucent();
    }
    cairo_surface_flush(m_impl->surface);
    m_impl->row(y)[x] = premultiply(color.r, color.g, color.b, color.a);
    // Each call drops the derived surfaces and takes a new revision, so larger edits are cheaper
    // through pixels() with one markDirty().
    markDirty();
}

void Image::fill(Color4B color) {
    if (!m_impl) {
        return;
    }
    if (color.a != 255) {
        m_impl->makeTranslucent();
    }
    cairo_surface_flush(m_impl->surface);
    std::uint32_t p = premultiply(color.r, color.g, color.b, color.a);
    for (int y = 0; y < height(); ++y) {
        std::uint32_t* r = m_impl->row(y);
        std::fill(r, r + width(), p);
    }
    markDirty();
}

Image Image::copy() const {
    if (!m_impl) {
        return {};
    }
    Image out = create(width(), height(), m_impl->opaque);
    if (out.isNull()) {
        return {};
    }
    cairo_surface_flush(m_impl->surface);
    std::size_t bytes = std::size_t(cairo_image_surface_get_stride(m_impl->surface)) * height();
    // One block copy is enough because equal width and format give both surfaces the same stride.
    // Derived surfaces are not copied.
    std::memcpy(out.m_impl->row(0), m_impl->row(0), bytes);
    out.markDirty();
    return out;
}

// A borrowed cairo_surface_t: no reference is added, so a caller that keeps it longer than the
// picture must take its own.
void* Image::surface() const {
    return m_impl ? m_impl->surface : nullptr;
}

namespace {

// Enough for every still sprite of a busy screen drawn from one sheet; past it the least recently
// used go.
constexpr std::size_t kMaxDerived = 160;
// 48 MiB for each picture, besides the limit on entries. With 256 x 256 copies of 262144 bytes,
// 192 would fit, so the limit of 160 is met first.
constexpr std::size_t kMaxDerivedBytes = std::size_t(48) << 20;

} // namespace

// A hit counts as a use. The pointer leads into the entry vector, so it holds only until the next
// keepDerived() or drop.
const Image::Derived* Image::findDerived(const DerivedKey& key) const {
    if (!m_impl) {
        return nullptr;
    }
    for (Impl::Kept& k : m_impl->derived) {
        if (k.key == key) {
            k.lastUse = ++m_impl->useClock;
            return &k.derived;
        }
    }
    return nullptr;
}

// Takes over the caller's reference to the surface in every case; with a null picture it is
// released at once.
void Image::keepDerived(const DerivedKey& key, const Derived& derived) const {
    auto* surface = static_cast<cairo_surface_t*>(derived.surface);
    if (!m_impl) {
        if (surface) {
            cairo_surface_destroy(surface);
        }
        return;
    }
    std::size_t bytes = surface ? std::size_t(cairo_image_surface_get_stride(surface)) *
                                      cairo_image_surface_get_height(surface)
                                : 0;
    auto& kept = m_impl->derived;
    auto same = std::find_if(kept.begin(), kept.end(), [&](const Impl::Kept& k) { return k.key == key; });
    // A key has at most one entry: the old one is released and its bytes taken off before the new
    // one goes in.
    if (same != kept.end()) {
        if (same->derived.surface) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(same->derived.surface));
        }
        m_impl->derivedBytes -= same->bytes;
        kept.erase(same);
    }
    // Evicts until both limits leave room for the new entry. The empty test ends the loop for a
    // surface over the whole byte limit: a 60 MiB one pushes out all others and is then kept
    // alone.
    while (!kept.empty() && (kept.size() >= kMaxDerived || m_impl->derivedBytes + bytes > kMaxDerivedBytes)) {
        auto oldest =
            std::min_element(kept.begin(), kept.end(),
                             [](const Impl::Kept& a, const Impl::Kept& b) { return a.lastUse < b.lastUse; });
        if (oldest->derived.surface) {
            cairo_surface_destroy(static_cast<cairo_surface_t*>(oldest->derived.surface));
        }
        m_impl->derivedBytes -= oldest->bytes;
        kept.erase(oldest);
    }
    kept.push_back({key, derived, bytes, ++m_impl->useClock});
    m_impl->derivedBytes += bytes;
}

void Image::dropDerived() const {
    if (m_impl && !m_impl->derived.empty()) {
        m_impl->dropAll();
    }
}

// Multiplies the colours of a region by the tint and keeps the result as a derived surface. The
// cache owns what is returned, and it can go with the next change to the picture or an eviction,
// so a caller keeping it needs its own reference. A null picture or an empty region gives null.
void* Image::tintedRegion(Color3B tint, int x, int y, int w, int h, bool withAlpha) const {
    if (!m_impl) {
        return nullptr;
    }
    // The origin is clamped first because the allowed size depends on it: in a picture 100 wide, x
    // = 90 with w = 20 leaves w = 10.
    x = std::clamp(x, 0, width());
    y = std::clamp(y, 0, height());
    w = std::clamp(w, 0, width() - x);
    h = std::clamp(h, 0, height() - y);
    std::uint32_t tintKey = (std::uint32_t(tint.r) << 16) | (std::uint32_t(tint.g) << 8) | tint.b;
    DerivedKey key;
    // The first value tells tinted regions from the canvas's own entries.
    bool opaque = m_impl->opaque && !withAlpha;
    // Made from the clamped values, so requests that clamp to the same region share an entry. The
    // -1 and -2 also keep the versions without and with alpha apart; the integers are exact as
    // doubles.
    key.values = {opaque ? -1.0 : -2.0, double(tintKey), double(x), double(y), double(w), double(h)};
    if (const Derived* found = findDerived(key); found && found->surface) {
        return found->surface;
    }
    cairo_surface_t* s = w > 0 && h > 0 ? newSurface(w, h, opaque) : nullptr;
    if (!s) {
        return nullptr;
    }
    cairo_surface_flush(m_impl->surface);
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* src = m_impl->row(y + row) + x;
        auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                     std::ptrdiff_t(row) * cairo_image_surface_get_stride(s));
        for (int col = 0; col < w; ++col) {
            std::uint32_t p = m_impl->opaque ? src[col] | kAlphaMask : src[col];
            // Channels stay at or below alpha, so the result is still validly premultiplied.
            dst[col] = (p & kAlphaMask) | (std::uint32_t(mulDiv255((p >> 16) & 0xff, tint.r)) << 16) |
                       (std::uint32_t(mulDiv255((p >> 8) & 0xff, tint.g)) << 8) | mulDiv255(p & 0xff, tint.b);
        }
    }
    cairo_surface_mark_dirty(s);
    // Hands the only reference to the cache. Eviction happens before the new entry is added, so
    // `s` is still alive when returned.
    keepDerived(key, {s});
    return s;
}

namespace {

using PngSink = void (*)(png_structp, png_bytep, png_size_t);

// Where encoded bytes go: to `buffer` if set, otherwise to `file`, so one of them must be set.
struct PngOut {
    std::string* buffer = nullptr;
    std::FILE* file = nullptr;
    bool failed = false;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
    if (out->buffer) {
        out->buffer->append(reinterpret_cast<const char*>(data), length);
    } else if (std::fwrite(data, 1, length, out->file) != length) {
        // A short write is only noted; libpng carries on, and writePng turns the flag into a
        // failure at the end.
        out->failed = true;
    }
}

// Given explicitly because libpng would otherwise use its default flush, which treats the io
// pointer as a FILE.
void pngFlush(png_structp) {}

// libpng requires this not to return. It jumps to the setjmp in writePngRows and drops the text,
// so callers learn only that writing failed.
void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// `row` belongs to the caller, so a longjmp skips no destructor; it must hold four bytes per
// pixel.
bool writePngRows(png_structp png, png_infop info, const Image& image, bool opaque, int level,
                  std::vector<std::uint8_t>& row) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    int w = image.width(), h = image.height();
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    // Row filters barely help flat placeholder art and screenshots but cost time; SUB is cheap.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    const std::uint32_t* px = image.pixels();
    int stride = image.stride();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = px + std::ptrdiff_t(y) * stride;
        std::uint8_t* d = row.data();
        if (opaque) {
            for (int x = 0; x < w; ++x, d += 3) {
                std::uint32_t p = src[x];
                d[0] = std::uint8_t(p >> 16);
                d[1] = std::uint8_t(p >> 8);
                d[2] = std::uint8_t(p);
            }
        } else {
            for (int x = 0; x < w; ++x, d += 4) {
                // PNG stores straight alpha, so the premultiplied words are converted back.
                Color4B c = unpremultiply(src[x]);
                d[0] = c.r;
                d[1] = c.g;
                d[2] = c.b;
                d[3] = c.a;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

bool writePng(const Image& image, int level, PngOut& out) {
    if (image.isNull()) {
        return false;
    }
    bool opaque = image.isOpaque();
    if (!opaque) {
        // Screenshots are drawn onto a cleared, usually opaque canvas: write them without alpha.
        opaque = true;
        const std::uint32_t* px = image.pixels();
        for (int y = 0; y < image.height() && opaque; ++y) {
            const std::uint32_t* r = px + std::ptrdiff_t(y) * image.stride();
            for (int x = 0; x < image.width(); ++x) {
                if ((r[x] & kAlphaMask) != kAlphaMask) {
                    opaque = false;
                    break;
                }
            }
        }
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    // Sized for RGBA, which also covers the three bytes per pixel of RGB.
    std::vector<std::uint8_t> row(std::size_t(image.width()) * 4);
    bool ok = writePngRows(png, info, image, opaque, std::clamp(level, 0, 9), row);
    png_destroy_write_struct(&png, &info);
    return ok && !out.failed;
}

// As in JpegError, `mgr` comes first so that cinfo->dest can be cast back to the whole struct.
struct JpegDest {
    jpeg_destination_mgr mgr;
    std::string* buffer;
    unsigned char chunk[16384];
};

void jpegInitDest(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JpegDest*>(cinfo->dest);
    d->mgr.next_output_byte = d->chunk;
    d->mgr.free_in_buffer = sizeof d->chunk;
}

// libjpeg calls this when the chunk is full and expects all of it to be taken, whatever
// free_in_buffer says. TRUE tells it to go on; FALSE would suspend the compression.
boolean jpegEmpty(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JpegDest*>(cinfo->dest);
    d->buffer->append(reinterpret_cast<const char*>(d->chunk), sizeof d->chunk);
    d->mgr.next_output_byte = d->chunk;
    d->mgr.free_in_buffer = sizeof d->chunk;
    return TRUE;
}

void jpegTerm(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<JpegDest*>(cinfo->dest);
    // Only the used part of the last chunk: with 16000 bytes free, 384 are appended.
    d->buffer->append(reinterpret_cast<const char*>(d->chunk), sizeof d->chunk - d->mgr.free_in_buffer);
}

bool encodeJpegInto(jpeg_compress_struct& cinfo, JpegError& err, JpegDest& dest, const Image& image,
                    int quality, std::vector<std::uint8_t>& row) {
    if (setjmp(err.jump)) {
        return false;
    }
    jpeg_create_compress(&cinfo);
    // Set after jpeg_create_compress, which clears the struct apart from its error manager.
    cinfo.dest = &dest.mgr;
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Reads in_color_space, so that is set first; it also sets a default quality, so
    // jpeg_set_quality must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::uint32_t* px = image.pixels();
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint32_t* src = px + std::ptrdiff_t(cinfo.next_scanline) * image.stride();
        std::uint8_t* d = row.data();
        for (int x = 0; x < image.width(); ++x, d += 3) {
            // JPEG has no alpha: translucent pixels are flattened onto black.
            std::uint32_t p = src[x];
            // The channels are already multiplied by alpha, so copying them is the flattening:
            // half-transparent white, 0x80808080, becomes 128, 128, 128.
            d[0] = std::uint8_t(p >> 16);
            d[1] = std::uint8_t(p >> 8);
            d[2] = std::uint8_t(p);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. Its result counts because
    // buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace

std::string Image::encodePng(int compressionLevel) const {
    std::string bytes;
    PngOut out;
    out.buffer = &bytes;
    // On failure the bytes gathered so far are dropped, so an empty string means the encoding
    // failed.
    if (!writePng(*this, compressionLevel, out)) {
        return {};
    }
    return bytes;
}

bool Image::savePng(const std::string& path, int compressionLevel) const {
    // Tested before the file is opened, since opening with "wb" would empty an existing file.
    if (isNull()) {
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    PngOut out;
    out.file = f;
    bool ok = writePng(*this, compressionLevel, out);
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        // Leaves no partly written picture behind; the file has been closed by now.
        std::remove(path.c_str());
    }
    return ok;
}

std::string Image::encodeJpeg(int quality) const {
    if (isNull()) {
        return {};
    }
    std::string bytes;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegWarning;
    JpegDest dest;
    dest.buffer = &bytes;
    dest.mgr.init_destination = jpegInitDest;
    dest.mgr.empty_output_buffer = jpegEmpty;
    dest.mgr.term_destination = jpegTerm;
    // Three bytes per pixel, matching input_components. It lives here, with `bytes`, out of reach
    // of the longjmp in encodeJpegInto.
    std::vector<std::uint8_t> row(std::size_t(width()) * 3);
    bool ok = encodeJpegInto(cinfo, err, dest, *this, quality, row);
    jpeg_destroy_compress(&cinfo);
    return ok ? bytes : std::string();
}

bool Image::saveJpeg(const std::string& path, int quality) const {
    // The whole picture is encoded in memory before the file is opened, so a failed encoding
    // leaves an existing file as it was.
    std::string bytes = encodeJpeg(quality);
    return !bytes.empty() && writeFile(path, bytes);
}

} // namespace pk
