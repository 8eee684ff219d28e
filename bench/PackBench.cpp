// Unpacking resource packs with the engine's checked unpacker, against `unzip` on the same file in
// the same run: a 50 MB pack of 3000 pictures (target: at most 1.25 times unzip's time, peak
// memory under 64 MB) and a pack of 5000 small files, where the cost is per file (target: at most
// 1.1 times). Each iteration unpacks with both into fresh folders and reports both times, their
// ratio and the unpacker's peak memory. The packs live in $PEBBLEKIN_BENCH_DIR (default
// ./benchpack) and are kept there for the --unpack mode below.
#include "engine/io/PackUnpacker.h"
#include "tools/devserver/ZipWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 3000;
constexpr std::size_t kPictureBytes = 18000;
constexpr int kSmallFiles = 5000;
constexpr int kSmallFolders = 100;

fs::path g_folder;
std::string g_pack;
std::string g_smallPack;

// Pictures are already compressed: mostly noise, with a few runs deflate can shorten.
std::string picture(std::mt19937& random) {
    std::string data(kPictureBytes, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = i % 2048 < 64 ? '\0' : static_cast<char>(random());
    }
    return data;
}

// Texts and small data files: words from a short list, 200 B to 4 KB, as a pack's property lists
// and scripts are.
std::string smallFile(std::mt19937& random) {
    static const char* const words[] = {"<key>", "name", "</key>", "<string>",  "level", "</string>",
                                        "\n",    "food", "story",  "<integer>", "12",    "</integer>"};
    std::string data;
    const std::size_t size = 200 + random() % 3800;
    while (data.size() < size) {
        data += words[random() % std::size(words)];
        data += ' ';
    }
    return data;
}

fs::path folder() {
    if (g_folder.empty()) {
        const char* dir = std::getenv("PEBBLEKIN_BENCH_DIR");
        g_folder = fs::absolute(dir ? dir : "benchpack");
        fs::create_directories(g_folder);
    }
    return g_folder;
}

const std::string& picturePack() {
    if (!g_pack.empty()) {
        return g_pack;
    }
    g_pack = (folder() / "Archive.zip").string();
    std::mt19937 random(7);
    {
        devserver::ZipWriter zip;
        for (int i = 0; i < kPictures; ++i) {
            zip.add("Story/" + std::to_string(i % 120 + 1) + "_1/picture" + std::to_string(i) + ".png",
                    picture(random), true);
        }
        std::ofstream(g_pack, std::ios::binary) << zip.finish();
    }
    // Give the generator's memory back, so the peak below is the unpacker's.
    malloc_trim(0);
    return g_pack;
}

// Folders first, each followed by its files, as `zip -r` writes a tree.
const std::string& smallFilePack() {
    if (!g_smallPack.empty()) {
        return g_smallPack;
    }
    g_smallPack = (folder() / "SmallFiles.zip").string();
    std::mt19937 random(11);
    {
        devserver::ZipWriter zip;
        for (int f = 0; f < kSmallFolders; ++f) {
            const std::string dir = "Data/part" + std::to_string(f) + "/";
            devserver::ZipWriter::Entry entry;
            entry.name = dir;
            entry.mode = 040755;
            zip.add(entry);
            for (int i = 0; i < kSmallFiles / kSmallFolders; ++i) {
                zip.add(dir + "file" + std::to_string(i) + ".plist", smallFile(random), true);
            }
        }
        std::ofstream(g_smallPack, std::ios::binary) << zip.finish();
    }
    malloc_trim(0);
    return g_smallPack;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Peak resident memory since the last reset, in MB.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024;
        }
    }
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void unpackAgainstUnzip(benchmark::State& state, const std::string& pack) {
    if (std::system("command -v unzip > /dev/null 2>&1") != 0) {
        state.SkipWithError("unzip is not installed (scripts/deps installs it)");
        return;
    }
    double unzipTotal = 0;
    double oursTotal = 0;
    double peak = 0;
    for (auto _ : state) {
        const fs::path theirs = folder() / "unzip-out";
        const fs::path ours = folder() / "ours-out";
        fs::remove_all(theirs);
        fs::remove_all(ours);
        fs::create_directories(ours);

        auto start = std::chrono::steady_clock::now();
        std::string command = "unzip -q -o '" + pack + "' -d '" + theirs.string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("unzip failed");
            return;
        }
        unzipTotal += seconds(start);

        resetPeak();
        start = std::chrono::steady_clock::now();
        std::string error;
        if (!pk::PackUnpacker::unpack(pack, ours.string(), pk::PackUnpacker::Limits(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        oursTotal += seconds(start);
        peak = std::max(peak, peakMegabytes());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["unzip_s"] = unzipTotal / runs;
    state.counters["unpacker_s"] = oursTotal / runs;
    state.counters["ratio"] = oursTotal / unzipTotal;
    state.counters["peak_MB"] = peak;
    state.counters["pack_MB"] = static_cast<double>(fs::file_size(pack)) / (1 << 20);
}

void BM_UnpackAgainstUnzip(benchmark::State& state) {
    unpackAgainstUnzip(state, picturePack());
}
BENCHMARK(BM_UnpackAgainstUnzip)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SmallFilesAgainstUnzip(benchmark::State& state) {
    unpackAgainstUnzip(state, smallFilePack());
}
BENCHMARK(BM_SmallFilesAgainstUnzip)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();

} // namespace

// `PackBench --unpack ZIP DIR` unpacks one pack into the existing empty folder DIR and exits, so
// the whole process can be timed and measured from outside against `unzip` (bench/unpack_vs_unzip
// does both in turn). `PackBench --write-packs` writes the two packs and exits.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--unpack") {
        std::string error;
        if (!pk::PackUnpacker::unpack(argv[2], argv[3], pk::PackUnpacker::Limits(), error)) {
            std::fprintf(stderr, "PackBench: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--write-packs") {
        std::printf("%s\n%s\n", picturePack().c_str(), smallFilePack().c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
