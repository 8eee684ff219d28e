#include "tools/assetgen/AssetWriter.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/io/PlistWriter.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <system_error>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

constexpr int kSampleRate = 22050;
constexpr int kSheetPadding = 2;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

std::string stem(const std::string& path) {
    std::string name = baseName(path);
    return name.substr(0, name.find_last_of('.'));
}

std::uint32_t fnv1a(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

// A rounded rectangle as a polygon (y up, node space), `inset` inside the w x h box.
std::vector<pk::Point> roundedRect(float w, float h, float r, float inset) {
    std::vector<pk::Point> points;
    r = std::max(0.0f, r - inset);
    const pk::Point centres[4] = {{w - inset - r, inset + r},
                                  {w - inset - r, h - inset - r},
                                  {inset + r, h - inset - r},
                                  {inset + r, inset + r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 6; ++i) {
            double angle = (corner - 1) * std::numbers::pi / 2 + i * std::numbers::pi / 12;
            points.push_back({centres[corner].x + r * float(std::cos(angle)),
                              centres[corner].y + r * float(std::sin(angle))});
        }
    }
    return points;
}

// Writes `text` centred in the box, as large as fits.
void drawCentredText(pk::Canvas& canvas, const std::string& text, pk::Rect box, pk::Color3B color,
                     float largest) {
    pk::TextLayout layout(text, "SANS_SERIF", std::max(6.0f, largest));
    layout.setColor(color);
    while (layout.fontSize() > 6 && (layout.textSize().width > box.size.width * 0.9f ||
                                     layout.textSize().height > box.size.height * 0.9f)) {
        layout.setFontSize(layout.fontSize() * 0.85f);
    }
    pk::Size size = layout.textSize();
    canvas.drawText(
        layout, pk::AffineTransform::translation(box.midX() - size.width / 2, box.midY() - size.height / 2));
}

void putLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// Copies `from` into `to` at (x, y); turned 90° clockwise when asked.
void blit(const pk::Image& from, pk::Image& to, int x, int y, bool rotated) {
    const std::uint32_t* src = from.pixels();
    std::uint32_t* dst = to.pixels();
    int w = from.width(), h = from.height();
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            int tx = rotated ? x + (h - 1 - v) : x + u;
            int ty = rotated ? y + u : y + v;
            dst[ty * to.stride() + tx] = src[v * from.stride() + u];
        }
    }
    to.markDirty();
}

std::string rectString(int x, int y, int w, int h) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return buffer;
}

std::string sizeString(int w, int h) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "{%d,%d}", w, h);
    return buffer;
}

} // namespace

AssetWriter::AssetWriter(std::string outputRoot) : m_root(std::move(outputRoot)) {
    if (!m_root.empty() && m_root.back() != '/') {
        m_root += '/';
    }
}

pk::Color4B AssetWriter::colorFor(const std::string& name) {
    std::string key = name;
    bool selected = false;
    if (std::size_t at = key.find("_selected"); at != std::string::npos) {
        key.erase(at, 9);
        selected = true;
    }
    std::uint32_t h = fnv1a(key);
    // Pastel: hue from the hash, soft saturation, high value.
    double hue = (h % 360) / 60.0;
    double s = 0.35 + (h >> 9) % 25 / 100.0, v = selected ? 0.7 : 0.95;
    double c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (int(hue)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    auto byte = [](double f) {
        return static_cast<unsigned char>(std::lround(std::clamp(f, 0.0, 1.0) * 255));
    };
    return {byte(r + m), byte(g + m), byte(b + m), 255};
}

pk::Image AssetWriter::pictureFor(const std::string& name, int width, int height, bool opaque) {
    pk::Canvas canvas(width, height);
    canvas.clear({0, 0, 0, 0});
    pk::Color4B fill = colorFor(name);
    pk::Color4B edge{static_cast<unsigned char>(fill.r * 0.6), static_cast<unsigned char>(fill.g * 0.6),
                     static_cast<unsigned char>(fill.b * 0.6), 255};
    float w = float(width), h = float(height);
    float radius = opaque ? 0 : std::min(w, h) / 8;
    float border = std::max(1.0f, std::min(w, h) / 40);
    canvas.fillPolygon(pk::AffineTransform::identity(), roundedRect(w, h, radius, 0), fill);
    // The border runs just inside the edge so nothing spills into the transparent corners.
    canvas.strokePolyline(pk::AffineTransform::identity(), roundedRect(w, h, radius, border / 2), true,
                          border, edge);
    drawCentredText(canvas, stem(name), {0, 0, w, h}, {40, 40, 40}, std::min(h / 4, 40.0f));
    pk::Image image = canvas.snapshot();
    if (!opaque) {
        return image;
    }
    pk::Image flat = pk::Image::create(width, height, true);
    std::copy_n(image.pixels(), std::size_t(image.stride()) * height, flat.pixels());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            flat.pixels()[y * flat.stride() + x] |= 0xff000000u;
        }
    }
    flat.markDirty();
    return flat;
}

std::string AssetWriter::wavFor(const Asset& sound) {
    int samples = std::max(1, int(sound.seconds * kSampleRate));
    std::string data;
    data.reserve(std::size_t(samples) * 2);
    const double steps[4] = {1.0, 1.25, 1.5, 2.0};
    int fade = std::min(samples / 4, kSampleRate / 100);
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        double f = sound.frequency;
        if (sound.music) {
            f *= steps[(i * 8 / samples) % 4];
        }
        phase += 2 * std::numbers::pi * f / kSampleRate;
        double envelope = 1.0;
        if (i < fade) {
            envelope = double(i) / fade;
        } else if (i >= samples - fade) {
            envelope = double(samples - 1 - i) / fade;
        }
        auto value = static_cast<std::int16_t>(std::lround(0.3 * 32767 * envelope * std::sin(phase)));
        putLE(data, static_cast<std::uint16_t>(value), 2);
    }
    std::string out = "RIFF";
    putLE(out, std::uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2); // PCM
    putLE(out, 1, 2); // mono
    putLE(out, kSampleRate, 4);
    putLE(out, kSampleRate * 2, 4);
    putLE(out, 2, 2);
    putLE(out, 16, 2);
    out += "data";
    putLE(out, std::uint32_t(data.size()), 4);
    return out + data;
}

bool AssetWriter::writeFile(const std::string& relative, const std::string& bytes, std::string& error) const {
    fs::path path = fs::path(m_root) / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool AssetWriter::writePicture(const Asset& asset, std::string& error) const {
    bool jpeg = endsWith(asset.path, ".jpg") || endsWith(asset.path, ".jpeg");
    pk::Image image = pictureFor(baseName(asset.path), asset.width, asset.height, jpeg);
    std::string bytes = jpeg ? image.encodeJpeg(85) : image.encodePng(6);
    if (bytes.empty()) {
        error = "cannot encode " + asset.path;
        return false;
    }
    return writeFile(asset.path, bytes, error);
}

bool AssetWriter::writeSheet(const Asset& asset, std::string& error) const {
    int count = int(asset.frames.size());
    int columns = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    int rows = (count + columns - 1) / columns;
    // Rotated frames take their turned size in the sheet.
    int cellW = (asset.rotated ? asset.height : asset.width) + kSheetPadding;
    int cellH = (asset.rotated ? asset.width : asset.height) + kSheetPadding;
    int sheetW = columns * cellW + kSheetPadding, sheetH = std::max(1, rows) * cellH + kSheetPadding;
    pk::Image picture = pk::Image::create(sheetW, sheetH);

    pk::AutoreleasePool pool;
    pk::Dictionary* frames = pk::Dictionary::create();
    for (int i = 0; i < count; ++i) {
        int x = kSheetPadding + (i % columns) * cellW, y = kSheetPadding + (i / columns) * cellH;
        blit(pictureFor(asset.frames[i], asset.width, asset.height, false), picture, x, y, asset.rotated);
        pk::Dictionary* frame = pk::Dictionary::create();
        frame->setObject(pk::String::create(rectString(x, y, asset.width, asset.height)), "frame");
        frame->setObject(pk::String::create("{0,0}"), "offset");
        frame->setObject(pk::Bool::create(asset.rotated), "rotated");
        frame->setObject(pk::String::create(rectString(0, 0, asset.width, asset.height)), "sourceColorRect");
        frame->setObject(pk::String::create(sizeString(asset.width, asset.height)), "sourceSize");
        frames->setObject(frame, asset.frames[i]);
    }
    std::string pictureName = baseName(asset.path) + ".png";
    pk::Dictionary* metadata = pk::Dictionary::create();
    metadata->setObject(pk::Integer::create(2), "format");
    metadata->setObject(pk::String::create(pictureName), "realTextureFileName");
    metadata->setObject(pk::String::create(sizeString(sheetW, sheetH)), "size");
    metadata->setObject(pk::String::create(pictureName), "textureFileName");
    pk::Dictionary* root = pk::Dictionary::create();
    root->setObject(frames, "frames");
    root->setObject(metadata, "metadata");
    std::string plist = pk::PlistWriter::toXml(root);
    if (plist.empty()) {
        error = "cannot write the list of " + asset.path;
        return false;
    }
    return writeFile(asset.path + ".png", picture.encodePng(6), error) &&
           writeFile(asset.path + ".plist", plist, error);
}

bool AssetWriter::writeCharMap(const Asset& asset, std::string& error) const {
    int count = std::max<int>(1, int(asset.characters.size()));
    pk::Canvas canvas(asset.width * count, asset.height);
    canvas.clear({0, 0, 0, 0});
    for (int i = 0; i < int(asset.characters.size()); ++i) {
        drawCentredText(canvas, std::string(1, asset.characters[std::size_t(i)]),
                        {float(i * asset.width), 0, float(asset.width), float(asset.height)}, {255, 255, 255},
                        float(asset.height) * 0.8f);
    }
    return writeFile(asset.path, canvas.snapshot().encodePng(6), error);
}

bool AssetWriter::write(const Asset& asset, std::string& error) const {
    if (asset.path.empty() || asset.path[0] == '/' || asset.path.find("..") != std::string::npos) {
        error = "bad resource path '" + asset.path + "'";
        return false;
    }
    switch (asset.kind) {
    case Asset::Kind::Picture:
        if (asset.width <= 0 || asset.height <= 0) {
            error = asset.path + ": no size";
            return false;
        }
        return writePicture(asset, error);
    case Asset::Kind::Sheet:
        if (asset.width <= 0 || asset.height <= 0 || asset.frames.empty()) {
            error = asset.path + ": no frames";
            return false;
        }
        return writeSheet(asset, error);
    case Asset::Kind::CharMap:
        return writeCharMap(asset, error);
    case Asset::Kind::Sound:
        return writeFile(asset.path, wavFor(asset), error);
    }
    return false;
}

int AssetWriter::copyAuthored(const std::string& source, std::string& error) const {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        return 0;
    }
    int copied = 0;
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        fs::path relative = fs::relative(it->path(), source, ec);
        fs::path target = fs::path(m_root) / relative;
        fs::create_directories(target.parent_path(), ec);
        if (!fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec)) {
            error = "cannot copy " + it->path().string() + ": " + ec.message();
            return -1;
        }
        ++copied;
    }
    if (ec) {
        error = "cannot read " + source + ": " + ec.message();
        return -1;
    }
    return copied;
}

} // namespace assetgen
