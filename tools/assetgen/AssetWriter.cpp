/*
 * Turns rows of the asset table into files below one output root. write() checks the path and
 * picks a route by kind; pictures, sheets and character maps are drawn and encoded, sounds are
 * synthesized, and each route ends in writeFile(). Drawing and sound come from ArtPainter, Painter
 * and SoundSynth, while the sheet layout and its property list are worked out here. copyAuthored()
 * bypasses that path and mirrors a directory into the same root, so run after write() it replaces
 * generated files with the same relative path. Failures are returned to the caller with a text in
 * `error`.
 */
#include "tools/assetgen/AssetWriter.h"

#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Empty pixels before the first row and column and after each cell, so that scaled drawing of one
// frame does not pick up its neighbour's edge. Cell size, sheet size and origins must all count it
// the same way.
constexpr int kSheetPadding = 2;

// The length test must come first: for a shorter `s` the unsigned subtraction would wrap and
// compare() would throw.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Without a slash, find_last_of() gives npos, and npos + 1 wraps to 0, so the whole path is
// returned.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Case-sensitive. The answer chooses both the drawing flag in pictureOf() and the encoder in
// writePicture(), so the two agree.
bool isJpeg(const std::string& path) {
    return endsWith(path, ".jpg") || endsWith(path, ".jpeg");
}

// Copies `from` into `to` at (x, y); turned 90° clockwise when asked.
void blit(const pk::Image& from, pk::Image& to, int x, int y, bool rotated) {
    const std::uint32_t* src = from.pixels();
    std::uint32_t* dst = to.pixels();
    int w = from.width(), h = from.height();
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            // Turned, a w by h source covers h by w pixels. With w = 3 and h = 2, the top left
            // pixel (0,0) lands at (x + 1, y) and the bottom left (0,1) at (x, y). There is no
            // clipping, so the caller must leave that much room.
            int tx = rotated ? x + (h - 1 - v) : x + u;
            int ty = rotated ? y + u : y + v;
            dst[ty * to.stride() + tx] = src[v * from.stride() + u];
        }
    }
    to.markDirty();
}

// Quotes stay as they are, because the results are used only as element text and not inside
// attributes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// An empty root stays empty, which makes paths relative to the working directory rather than to
// "/".
AssetWriter::AssetWriter(std::string outputRoot) : m_root(std::move(outputRoot)) {
    if (!m_root.empty() && m_root.back() != '/') {
        m_root += '/';
    }
}

// A sheet frame without its own entry in `frameArt` falls back to the row's shared `art`. Frames
// pass false for the last argument because sheets are stored as PNG.
pk::Image AssetWriter::pictureOf(const Asset& asset, int index) {
    if (asset.kind == Asset::Kind::Sheet && index >= 0 && std::size_t(index) < asset.frameArt.size()) {
        return ArtPainter::draw(asset.frameArt[std::size_t(index)], asset.width, asset.height, false);
    }
    return ArtPainter::draw(asset.art, asset.width, asset.height, isJpeg(asset.path));
}

bool AssetWriter::writeFile(const std::string& relative, const std::string& bytes, std::string& error) const {
    fs::path path = fs::path(m_root) / relative;
    std::error_code ec;
    // The result is not checked here: if the directory is missing, opening the temporary file
    // fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    // Written aside and renamed, so a reader never sees half a file.
    fs::path temporary = path;
    temporary += ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so the test after it also catches errors that show up only then,
    // such as a full disk. It catches a failed open as well.
    out.close();
    if (!out) {
        fs::remove(temporary, ec);
        error = "cannot write " + path.string();
        return false;
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool AssetWriter::writePicture(const Asset& asset, std::string& error) const {
    pk::Image image = pictureOf(asset);
    std::string bytes = isJpeg(asset.path) ? image.encodeJpeg(88) : image.encodePng(2);
    if (bytes.empty()) {
        error = "cannot encode " + asset.path;
        return false;
    }
    return writeFile(asset.path, bytes, error);
}

// Builds the property list text; `origins` holds the top left corner of each frame, in the order
// of `asset.frames`.
std::string AssetWriter::sheetList(const Asset& asset, const std::string& pictureName, int sheetWidth,
                                   int sheetHeight, const std::vector<std::pair<int, int>>& origins) {
    auto rect = [](int x, int y, int w, int h) {
        // Large enough for four ints of 11 characters each plus the punctuation.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", x, y, w, h);
        return std::string(buffer);
    };
    auto size = [](int w, int h) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "{%d,%d}", w, h);
        return std::string(buffer);
    };
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (std::size_t i = 0; i < asset.frames.size() && i < origins.size(); ++i) {
        out += "\t\t<key>" + xmlEscape(asset.frames[i]) + "</key>\n\t\t<dict>\n";
        // Width and height are given unturned even for rotated frames; the reader swaps them. A 40
        // by 20 frame rotated at (2,2) covers 20 by 40 pixels but is listed as {{2,2},{40,20}}.
        out += "\t\t\t<key>frame</key>\n\t\t\t<string>" +
               rect(origins[i].first, origins[i].second, asset.width, asset.height) + "</string>\n";
        // Frames are stored untrimmed, hence the zero offset and a colour rectangle equal to the
        // source size.
        out += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        out += std::string("\t\t\t<key>rotated</key>\n\t\t\t<") + (asset.rotated ? "true" : "false") + "/>\n";
        out += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" + rect(0, 0, asset.width, asset.height) +
               "</string>\n";
        out +=
            "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" + size(asset.width, asset.height) + "</string>\n";
        out += "\t\t</dict>\n";
    }
    out += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    out += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    out += "\t\t<key>realTextureFileName</key>\n\t\t<string>" + xmlEscape(pictureName) + "</string>\n";
    out += "\t\t<key>size</key>\n\t\t<string>" + size(sheetWidth, sheetHeight) + "</string>\n";
    out += "\t\t<key>textureFileName</key>\n\t\t<string>" + xmlEscape(pictureName) + "</string>\n";
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

bool AssetWriter::writeSheet(const Asset& asset, std::string& error) const {
    int count = int(asset.frames.size());
    // A nearly square grid, filled row by row. Five frames of 40 by 20 give 3 columns and 2 rows,
    // cells of 42 by 22 and a sheet of 128 by 46; frame index 4 then starts at (44,24). The lower
    // limit of 1 keeps the divisions valid for a count of 0.
    int columns = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    int rows = (count + columns - 1) / columns;
    // Rotated frames take their turned size in the sheet.
    int cellW = (asset.rotated ? asset.height : asset.width) + kSheetPadding;
    int cellH = (asset.rotated ? asset.width : asset.height) + kSheetPadding;
    int sheetW = columns * cellW + kSheetPadding, sheetH = std::max(1, rows) * cellH + kSheetPadding;
    pk::Image picture = pk::Image::create(sheetW, sheetH);
    std::vector<std::pair<int, int>> origins;
    for (int i = 0; i < count; ++i) {
        int x = kSheetPadding + (i % columns) * cellW, y = kSheetPadding + (i / columns) * cellH;
        blit(pictureOf(asset, i), picture, x, y, asset.rotated);
        origins.emplace_back(x, y);
    }
    std::string pictureName = baseName(asset.path) + ".png";
    std::string bytes = picture.encodePng(2);
    if (bytes.empty()) {
        error = "cannot encode " + asset.path;
        return false;
    }
    // The picture goes first, and the list is written only if that succeeded, so a failed picture
    // does not get a new list describing it.
    return writeFile(asset.path + ".png", bytes, error) &&
           writeFile(asset.path + ".plist", sheetList(asset, pictureName, sheetW, sheetH, origins), error);
}

// Lays the characters out in one row, one cell per byte of `characters`, so a cell's index is its
// position in that string. At least one cell is made, which keeps an empty string from giving zero
// width.
bool AssetWriter::writeCharMap(const Asset& asset, std::string& error) const {
    int count = std::max<int>(1, int(asset.characters.size()));
    Painter p(asset.width * count, asset.height);
    p.clear({0, 0, 0, 0});
    // White glyphs: map labels tint them.
    for (int i = 0; i < int(asset.characters.size()); ++i) {
        // Centred in its cell: with cells 20 wide, the character at index 2 is centred on x = 50.
        p.text(std::string(1, asset.characters[std::size_t(i)]), i * asset.width + asset.width / 2.0,
               asset.height / 2.0, asset.height * 0.7, Rgba::hex(0xffffff), asset.width * 0.95);
    }
    return writeFile(asset.path, p.image(false).encodePng(2), error);
}

bool AssetWriter::write(const Asset& asset, std::string& error) const {
    // Keeps output below the root. Any ".." is refused, even inside a file name such as
    // "a..b.png".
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
        return writeFile(asset.path, SoundSynth::wav(asset), error);
    }
    return false;
}

// Returns the number of files copied, 0 also when `source` is not a directory, or -1 on failure.
// Files copied before a failure stay in place.
int AssetWriter::copyAuthored(const std::string& source, std::string& error) const {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        return 0;
    }
    int copied = 0;
    // The error_code forms do not throw; a failed step ends the loop and is told apart from a
    // normal end by the check of `ec` after it.
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        fs::path relative = fs::relative(it->path(), source, ec);
        fs::path target = fs::path(m_root) / relative;
        std::error_code sizeError;
        // Sizes are compared first, so contents are read only when they match. Identical files are
        // left untouched and not counted. The separate error code keeps a failed lookup here from
        // looking like a failed directory walk.
        if (fs::exists(target, sizeError) && fs::file_size(target, sizeError) == it->file_size(sizeError) &&
            readFile(target) == readFile(it->path())) {
            continue;
        }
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
