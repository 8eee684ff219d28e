#include "tools/devserver/PackFixtures.h"

#include "tools/devserver/ZipWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace devserver {

namespace {

std::string build(const std::string& name) {
    ZipWriter zip;
    // Every hostile pack starts with a harmless entry, so a reader that stops late would
    // already have written something.
    zip.add("ok.txt", "fine");
    if (name == "dotdot") {
        zip.add("../outside.txt", "escaped");
    } else if (name == "dotdot-inside") {
        zip.add("Main/../../outside.txt", "escaped");
    } else if (name == "absolute") {
        zip.add("/tmp/pebblekin-outside.txt", "escaped");
    } else if (name == "backslash") {
        zip.add("..\\outside.txt", "escaped");
    } else if (name == "drive-letter") {
        zip.add("C:/outside.txt", "escaped");
    } else if (name == "symlink") {
        ZipWriter::Entry link;
        link.name = "link";
        link.data = "/tmp";
        link.mode = 0120777;
        zip.add(link);
        zip.add("link/pebblekin-outside.txt", "escaped");
    } else if (name == "bomb") {
        // 1 GiB of zeros in about a megabyte, sizes told honestly.
        zip.addZeros("bomb.bin", 1ull << 30);
    } else if (name == "ratio") {
        // 60 MiB of zeros in about 60 KB: within the size caps, far beyond any real ratio.
        zip.add("ok.txt", "fine");
        zip.addZeros("ratio.bin", 60ull << 20);
    } else if (name == "lying-size") {
        // The header says 1000 bytes; the data inflates to 96 MiB.
        ZipWriter lying;
        lying.add("ok.txt", "fine");
        lying.addZeros("small.bin", 96ull << 20);
        std::string archive = lying.finish();
        // Rewrite the uncompressed size in both headers of the second entry.
        auto patch = [&](std::size_t headerAt, std::size_t sizeOffset) {
            const std::uint32_t claimed = 1000;
            for (int i = 0; i < 4; ++i) {
                archive[headerAt + sizeOffset + i] = static_cast<char>((claimed >> (8 * i)) & 0xff);
            }
        };
        std::size_t local = archive.find(std::string("PK\x03\x04", 4), 1);
        std::size_t central = archive.rfind(std::string("PK\x01\x02", 4));
        patch(local, 22);
        patch(central, 24);
        return archive;
    } else if (name == "too-large-total") {
        for (int i = 0; i < 12; ++i) {
            ZipWriter::Entry entry;
            entry.name = "part" + std::to_string(i) + ".bin";
            entry.data = "tiny";
            entry.declaredSize = 60u << 20;
            zip.add(entry);
        }
    } else if (name == "many-entries") {
        for (int i = 0; i < 10000; ++i) {
            zip.add("many/" + std::to_string(i) + ".txt", "x");
        }
    } else if (name == "duplicate") {
        zip.add("ok.txt", "second");
    } else if (name == "not-a-zip") {
        return "<html><body><h1>It works!</h1></body></html>\n";
    } else if (name == "truncated") {
        ZipWriter whole;
        for (int i = 0; i < 20; ++i) {
            whole.add("file" + std::to_string(i) + ".txt", std::string(1000, static_cast<char>('a' + i)));
        }
        std::string archive = whole.finish();
        return archive.substr(0, archive.size() / 2);
    } else {
        return {};
    }
    return zip.finish();
}

} // namespace

const std::vector<std::string>& PackFixtures::hostileNames() {
    static const std::vector<std::string> names = {
        "dotdot",       "dotdot-inside", "absolute",  "backslash",  "drive-letter",
        "symlink",      "bomb",          "ratio",     "lying-size", "too-large-total",
        "many-entries", "duplicate",     "not-a-zip", "truncated"};
    return names;
}

const std::string& PackFixtures::hostile(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::string> built;
    // Held while building, so simultaneous first requests build a pack once. Map insertions leave
    // existing elements in place and nothing is erased, so the returned reference outlives the
    // lock.
    std::lock_guard lock(mutex);
    auto found = built.find(name);
    if (found == built.end()) {
        found = built.emplace(name, build(name)).first;
    }
    return found->second;
}

std::string PackFixtures::samplePack(const std::string& resourcesDir, const std::string& version,
                                     std::size_t limit) {
    namespace fs = std::filesystem;
    std::vector<fs::path> pictures;
    std::error_code ec;
    if (!resourcesDir.empty() && fs::is_directory(resourcesDir, ec)) {
        for (auto it = fs::recursive_directory_iterator(resourcesDir, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) {
                break;
            }
            if (it->is_regular_file(ec) &&
                (it->path().extension() == ".png" || it->path().extension() == ".jpg")) {
                pictures.push_back(it->path());
            }
        }
    }
    // Directory order is unspecified; sorting fixes which pictures stay when the limit or a name
    // clash drops some.
    std::sort(pictures.begin(), pictures.end());
    ZipWriter zip;
    std::vector<std::string> taken;
    for (const fs::path& picture : pictures) {
        std::string bare = picture.filename().string();
        // Folders are left out of the names, so a/x.png and b/x.png would both become x.png; the
        // first in sorted order is kept. Skipped duplicates do not count towards the limit.
        if (taken.size() >= limit || std::find(taken.begin(), taken.end(), bare) != taken.end()) {
            continue;
        }
        std::ifstream in(picture, std::ios::binary);
        zip.add(bare, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                true);
        taken.push_back(bare);
    }
    zip.add("pack_version.txt", version + "\n", true);
    return zip.finish();
}

} // namespace devserver
