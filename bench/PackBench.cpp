// Unpacking a 50 MB resource pack of 3000 pictures with the engine's checked unpacker, against
// `unzip` on the same file in the same run. Each iteration unpacks with both into fresh folders
// and reports both times, their ratio (target: at most 1.25) and the unpacker's peak memory
// (target: under 64 MB). The pack lives in $PEBBLEKIN_BENCH_DIR (default ./benchpack) and is
// kept there for the --unpack mode below.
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

fs::path g_folder;
std::string g_pack;

// Pictures are already compressed: mostly noise, with a few runs deflate can shorten.
std::string picture(std::mt19937& random) {
    std::string data(kPictureBytes, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = i % 2048 < 64 ? '\0' : static_cast<char>(random());
    }
    return data;
}

void setUp() {
    if (!g_pack.empty()) {
        return;
    }
    const char* dir = std::getenv("PEBBLEKIN_BENCH_DIR");
    g_folder = fs::absolute(dir ? dir : "benchpack");
    fs::create_directories(g_folder);
    g_pack = (g_folder / "Archive.zip").string();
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

void BM_UnpackAgainstUnzip(benchmark::State& state) {
    setUp();
    if (std::system("command -v unzip > /dev/null 2>&1") != 0) {
        state.SkipWithError("unzip is not installed (scripts/deps installs it)");
        return;
    }
    double unzipTotal = 0;
    double oursTotal = 0;
    double peak = 0;
    for (auto _ : state) {
        const fs::path theirs = g_folder / "unzip-out";
        const fs::path ours = g_folder / "ours-out";
        fs::remove_all(theirs);
        fs::remove_all(ours);
        fs::create_directories(ours);

        auto start = std::chrono::steady_clock::now();
        std::string command = "unzip -q -o '" + g_pack + "' -d '" + theirs.string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("unzip failed");
            return;
        }
        unzipTotal += seconds(start);

        resetPeak();
        start = std::chrono::steady_clock::now();
        std::string error;
        if (!pk::PackUnpacker::unpack(g_pack, ours.string(), pk::PackUnpacker::Limits(), error)) {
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
    state.counters["pack_MB"] = static_cast<double>(fs::file_size(g_pack)) / (1 << 20);
}
BENCHMARK(BM_UnpackAgainstUnzip)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

// `PackBench --unpack ZIP DIR` unpacks one pack into the existing empty folder DIR and exits, so
// the whole process can be timed and measured from outside against `unzip` (farm-bench --vs).
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--unpack") {
        std::string error;
        if (!pk::PackUnpacker::unpack(argv[2], argv[3], pk::PackUnpacker::Limits(), error)) {
            std::fprintf(stderr, "PackBench: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
