/*
 * Brings an output folder up to date with a table of assets. Each row's description is hashed
 * together with the salt and compared with the digest the manifest holds for its path; rows that
 * differ, or whose files are gone, are shared out among threads and written. The manifest is
 * replaced last, after the threads have joined. Story captions are part of the hashed description,
 * so they have to be filled in before the run.
 */
#include "tools/assetgen/AssetBuild.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/io/PlistReader.h"
#include "tools/assetgen/AssetWriter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Passing an earlier result as h continues that hash, so hashing a salt and then a key equals
// hashing the two joined. The unsigned char keeps bytes above 127, as in UTF-8 labels, from being
// sign-extended.
std::uint64_t fnv1a64(const std::string& text, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

std::string hex(std::uint64_t v) {
    // Sixteen digits and the terminating null; 255 gives 00000000000000ff.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

std::vector<std::string> outputsOf(const Asset& asset) {
    if (asset.kind == Asset::Kind::Sheet) {
        // A sheet's path has no extension, because it stands for two files.
        return {asset.path + ".plist", asset.path + ".png"};
    }
    return {asset.path};
}

std::map<std::string, std::string> readManifest(const fs::path& path) {
    std::map<std::string, std::string> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The digest holds no space, so the first one ends it and a path may contain more. A
        // missing manifest gives an empty map, and then every row is written.
        std::size_t space = line.find(' ');
        if (space != std::string::npos) {
            entries[line.substr(space + 1)] = line.substr(0, space);
        }
    }
    return entries;
}

} // namespace

AssetBuild::Result AssetBuild::run(const std::vector<Asset>& table, const std::string& outputRoot,
                                   const std::string& salt, int jobs) {
    Result result;
    fs::path root(outputRoot);
    fs::path manifestPath = root / kManifestName;
    std::map<std::string, std::string> old = readManifest(manifestPath);

    std::vector<std::string> digests(table.size());
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < table.size(); ++i) {
        digests[i] = hex(fnv1a64(table[i].key(), fnv1a64(salt)));
        auto it = old.find(table[i].path);
        bool present = it != old.end() && it->second == digests[i];
        for (const std::string& out : outputsOf(table[i])) {
            std::error_code ec;
            // One missing output is enough to redo the row, even when the digest matches.
            present = present && fs::exists(root / out, ec);
        }
        if (present) {
            ++result.unchanged;
        } else {
            todo.push_back(i);
        }
    }

    AssetWriter writer(outputRoot);
    std::atomic<std::size_t> next{0};
    // Starts at 1 so that unchanged rows stay in the manifest. Threads write neighbouring elements
    // without a lock, which vector<bool> with its packed bits would not allow.
    std::vector<char> ok(table.size(), 1);
    std::mutex errorLock;
    // The slow rows (big sheets and backgrounds) go first so the threads finish together.
    std::stable_sort(todo.begin(), todo.end(), [&](std::size_t a, std::size_t b) {
        auto weight = [&](const Asset& x) {
            // The molt sheet weighs 220 x 280 x 60 = 3,696,000 and goes before a 640 x 960
            // background at 614,400. A row without frames counts as one.
            return std::int64_t(x.width) * x.height * std::max<std::size_t>(1, x.frames.size());
        };
        return weight(table[a]) > weight(table[b]);
    });
    auto work = [&]() {
        // Each increment hands out a different index, so no row is written twice. The writer is
        // shared, so its write must bear concurrent calls.
        for (std::size_t k = next++; k < todo.size(); k = next++) {
            std::size_t i = todo[k];
            std::string error;
            if (!writer.write(table[i], error)) {
                ok[i] = 0;
                std::lock_guard<std::mutex> lock(errorLock);
                result.errors.push_back(error);
            }
        }
    };
    // The calling thread works too, hence the loop from 1: 8 jobs and 3 rows start 2 extra
    // threads. Zero jobs still gives one.
    int threads = std::max(1, std::min<int>(jobs, int(todo.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    for (std::size_t i : todo) {
        result.written += ok[i] ? 1 : 0;
    }

    // Record every row that is now in place; failed rows are tried again next time.
    std::ostringstream manifest;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (ok[i]) {
            manifest << digests[i] << ' ' << table[i].path << '\n';
        }
    }
    std::error_code ec;
    fs::create_directories(root, ec);
    fs::path temporary = manifestPath;
    temporary += ".part";
    {
        // The inner block closes the file before the rename; until then the old manifest stays in
        // place.
        std::ofstream out(temporary, std::ios::trunc);
        out << manifest.str();
    }
    fs::rename(temporary, manifestPath, ec);
    if (ec) {
        result.errors.push_back("cannot write " + manifestPath.string() + ": " + ec.message());
    }
    return result;
}

void AssetBuild::applyStoryTexts(std::vector<Asset>& table, const std::string& storyList) {
    std::ifstream in(storyList, std::ios::binary);
    if (!in) {
        return;
    }
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    pk::AutoreleasePool pool;
    pk::Dictionary* root = pk::PlistReader::dictionaryWithData(data, storyList);
    if (!root) {
        return;
    }
    for (Asset& asset : table) {
        if (asset.kind != Asset::Kind::Picture || asset.art.style != Art::Style::Story) {
            continue;
        }
        auto* entry = dynamic_cast<pk::Dictionary*>(root->objectForKey(std::to_string(asset.art.a)));
        auto* texts = entry ? dynamic_cast<pk::Array*>(entry->objectForKey("coment")) : nullptr;
        // Panels count from 1: story 3, panel 2 reads item 1 of entry "3". Panels outside the
        // array keep their label.
        if (!texts || std::size_t(asset.art.b) > texts->count() || asset.art.b < 1) {
            continue;
        }
        if (auto* text = dynamic_cast<pk::String*>(texts->objectAtIndex(std::size_t(asset.art.b - 1)))) {
            asset.art.label = text->value();
        }
    }
}

std::string AssetBuild::digestOfFiles(const std::vector<std::string>& paths) {
    std::uint64_t h = fnv1a64("assetgen");
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The folder is left out, so moving the sources doesn't change the digest, but their order
        // does.
        h = fnv1a64(fs::path(path).filename().string() + "\n" + data, h);
    }
    return hex(h);
}

} // namespace assetgen
