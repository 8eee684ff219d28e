/*
 * Lays out every picture and sheet frame of the asset table on contact pages and saves the pages
 * as PNG files. The table is first flattened into one list of entries, whose order fixes each
 * thumbnail's page and cell. Worker threads then claim page numbers from a shared atomic counter
 * and each paints its own page, so the list and the table are only read. The entries point into
 * the table, which must outlive them.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/Painter.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace assetgen {

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 11;
constexpr int kCellW = 150;
constexpr int kCellH = 170;
constexpr int kHeader = 60;

// A path without a slash comes back whole: find_last_of gives npos, and adding 1 wraps it to 0.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

std::vector<ContactSheet::Entry> ContactSheet::entries(const std::vector<Asset>& table) {
    std::vector<Entry> out;
    for (const Asset& asset : table) {
        if (asset.kind == Asset::Kind::Picture) {
            out.push_back({baseName(asset.path), &asset, -1});
        } else if (asset.kind == Asset::Kind::Sheet) {
            for (std::size_t i = 0; i < asset.frames.size(); ++i) {
                out.push_back({asset.frames[i], &asset, int(i)});
            }
        }
    }
    return out;
}

int ContactSheet::write(const std::vector<Asset>& table, const std::string& file, int jobs,
                        std::string& error) {
    std::vector<Entry> all = entries(table);
    const int perPage = kColumns * kRows;
    // Rounds up, so 177 entries at 176 a page give 2 pages, while an empty table gives 0 pages and
    // no files.
    int pages = int((all.size() + perPage - 1) / perPage);
    std::string stem =
        file.size() > 4 && file.substr(file.size() - 4) == ".png" ? file.substr(0, file.size() - 4) : file;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&]() {
        for (int page = next++; page < pages; page = next++) {
            Painter p(kColumns * kCellW, kHeader + kRows * kCellH);
            p.clear(Rgba::hex(0xf4f1ea));
            p.text("Pebblekin art, page " + std::to_string(page + 1) + " of " + std::to_string(pages),
                   p.width() / 2.0, kHeader / 2.0, 30, Rgba::hex(0x3b2a20));
            for (int k = 0; k < perPage; ++k) {
                std::size_t index = std::size_t(page) * perPage + std::size_t(k);
                if (index >= all.size()) {
                    break;
                }
                const Entry& e = all[index];
                // With k = 17 the cell is column 1, row 1, so x is 150 and y is 60 + 170 = 230.
                double x = (k % kColumns) * kCellW, y = kHeader + (k / kColumns) * kCellH;
                // A checkerboard shows what is transparent.
                for (int cy = 0; cy < 14; ++cy) {
                    for (int cx = 0; cx < 14; ++cx) {
                        p.fillRect(x + 5 + cx * 10, y + 5 + cy * 10, 10, 10,
                                   (cx + cy) % 2 ? Rgba::hex(0xdedede) : Rgba::hex(0xffffff));
                    }
                }
                p.drawImage(AssetWriter::pictureOf(*e.asset, e.frame), x + 5, y + 5, 140, 140);
                p.text(e.name, x + kCellW / 2.0, y + 158, 12, Rgba::hex(0x3b2a20), kCellW - 6, false);
            }
            std::string name = page == 0 ? stem + ".png" : stem + "-" + std::to_string(page + 1) + ".png";
            // A failed page does not stop the others; the flag is read only after all threads have
            // joined.
            if (!p.image(true).savePng(name, 3)) {
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 jobs and 10 pages start 3 threads, and a
    // job count of 0 starts none.
    for (int t = 1; t < std::max(1, std::min(jobs, pages)); ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    if (failed) {
        error = "cannot write " + file;
        return -1;
    }
    return pages;
}

} // namespace assetgen
