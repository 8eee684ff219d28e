// Resource look-ups through 194 search folders (the game's list with the pack's folders): a name
// that no folder has, first time (every folder asked, the old cost of every miss) and again, and
// a name found in the last folder, again.

#include "engine/io/FileUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFolders = 194;

class Resources {
public:
    Resources() {
        m_root = fs::temp_directory_path() / ("pk_lookup_bench_" + std::to_string(::getpid()));
        std::vector<std::string> paths;
        for (int i = 0; i < kFolders; ++i) {
            std::string name = "folder" + std::to_string(i);
            fs::create_directories(m_root / name);
            paths.push_back(name);
        }
        std::ofstream(m_root / paths.back() / "last.png") << "x";
        pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
        files->setResourceRoot(m_root.string());
        files->setSearchPaths(paths);
    }
    ~Resources() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

private:
    fs::path m_root;
};

void BM_LookupMissFirstTime(benchmark::State& state) {
    Resources resources;
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    for (auto _ : state) {
        files->purgeCachedEntries();
        benchmark::DoNotOptimize(files->fullPathForFilename("missing.png"));
    }
}
BENCHMARK(BM_LookupMissFirstTime)->Unit(benchmark::kMicrosecond);

void BM_LookupMissAgain(benchmark::State& state) {
    Resources resources;
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    files->fullPathForFilename("missing.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(files->fullPathForFilename("missing.png"));
    }
}
BENCHMARK(BM_LookupMissAgain)->Unit(benchmark::kMicrosecond);

void BM_LookupHitAgain(benchmark::State& state) {
    Resources resources;
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    files->fullPathForFilename("last.png");
    for (auto _ : state) {
        benchmark::DoNotOptimize(files->fullPathForFilename("last.png"));
    }
}
BENCHMARK(BM_LookupHitAgain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
