// First-launch seeding of a fresh database from the shipped seed files: in one transaction (as
// the game runs it) and, for comparison, with every write committing on its own.
// The database lives in $PEBBLEKIN_BENCH_DIR (default ./benchdb): use a real disk, not tmpfs.
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/store/ModelInitializer.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/StoryModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string g_database;

void setUp() {
    if (!g_database.empty()) {
        return;
    }
    const char* dir = std::getenv("PEBBLEKIN_BENCH_DIR");
    std::filesystem::path folder = dir ? dir : "benchdb";
    std::filesystem::create_directories(folder);
    g_database = (folder / "seed.db").string();
    SQLiteWrapper::sharedInstance()->setDatabaseFileName("seed.db");
    SQLiteWrapper::sharedInstance()->setDatabasePath(g_database);
    std::filesystem::path assets =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" / "Data";
    pk::FileUtils::sharedFileUtils()->setResourceRoot(assets.string());
    // The first queries of a fresh database report missing tables; keep the output readable.
    pk::Log::setMinimumLevel(pk::Log::Level::Error);
}

void freshDatabase() {
    std::filesystem::remove(g_database);
    std::filesystem::remove(g_database + "-journal");
}

// The store prints "no such table" for the first look-ups of a fresh database.
struct QuietStdout {
    QuietStdout() {
        std::fflush(stdout);
        saved = dup(1);
        std::FILE* null = std::fopen("/dev/null", "w");
        dup2(fileno(null), 1);
        std::fclose(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
    int saved;
};

// Times `seed` on a fresh database each round; removing the old file is not timed.
template <class Seed> void timeSeeding(benchmark::State& state, Seed seed) {
    setUp();
    QuietStdout quiet;
    for (auto _ : state) {
        state.PauseTiming();
        freshDatabase();
        state.ResumeTiming();
        seed();
    }
    state.counters["stories"] = static_cast<double>(StoryModel::findAll().size());
}

void BM_SeedInOneTransaction(benchmark::State& state) {
    timeSeeding(state, [] { benchmark::DoNotOptimize(ModelInitializer::initialize()); });
}

void BM_SeedCommittingEachWrite(benchmark::State& state) {
    timeSeeding(state, [] {
        ModelInitializer::initializeUserModel();
        ModelInitializer::initializeStoryModel();
        ModelInitializer::initializeFairyModel();
        ModelInitializer::initializeFriendModel();
        ModelInitializer::initializeFoodModel();
        ModelInitializer::initializeLevelModel();
        ModelInitializer::initializeUserStoryModel();
        ModelInitializer::initializeUserItemModel();
        ModelInitializer::initializeUserFoodModel();
    });
}

} // namespace

BENCHMARK(BM_SeedInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SeedCommittingEachWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
