// The first launch of the built game, from an empty data folder against the local server:
// process start to the first frame of the update screen, and to the room, in wall time, with
// the CPU time and the memory high-water mark of the run. Headless, so the splash's fixed 3 s
// and the shows' timed beats are virtual time and cost no wall time; the script's waits for the
// download give each frame 2 ms of real time, so the room figure is an upper bound. Then a later
// launch to the room (splash, update check, title, room) on the save the first launch left, and
// on the same save with every table but the player's holding 100 times its rows.
//
//   build/bench/LaunchBench
//   PEBBLEKIN_BENCH_APP=other/build/bin/pebblekin build/bench/LaunchBench   (another build's game)

#include "tools/devserver/DevServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Launch {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double maxResidentMb = 0;
};

const fs::path kSaves = fs::temp_directory_path() / "pebblekin-launch-bench-saves";

// Runs the game once on a fresh folder, or on a copy of `save`; its output goes to /dev/null.
// The folder is thrown away after, or kept as `keep`.
Launch launch(const std::string& script, const std::string& server, const fs::path& save = {},
              const fs::path& keep = {}) {
    Launch result;
    const fs::path data = fs::temp_directory_path() / "pebblekin-launch-bench";
    fs::remove_all(data);
    if (!save.empty()) {
        fs::copy(save, data, fs::copy_options::recursive);
    }
    // PEBBLEKIN_BENCH_APP names another build's game, to set two builds side by side.
    const char* app = std::getenv("PEBBLEKIN_BENCH_APP");
    std::vector<std::string> words = {app ? app : PEBBLEKIN_APP_BINARY,
                                      "--headless",
                                      "--writable",
                                      data.string(),
                                      "--script",
                                      script,
                                      "--set",
                                      "content_host=" + server,
                                      "--set",
                                      "api_host=" + server,
                                      "--set",
                                      "api_key=devkey",
                                      "--set",
                                      "network=online"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    posix_spawn_file_actions_destroy(&actions);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.maxResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!keep.empty()) {
        fs::remove_all(keep);
        fs::rename(data, keep);
    }
    fs::remove_all(data);
    return result;
}

// Every table but the player's row gets 99 more copies of its rows, under IDs of their own.
bool multiplyRows(const fs::path& database, int times) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'UserModel'", -1,
                       &list, nullptr);
    while (list && sqlite3_step(list) == SQLITE_ROW) {
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    }
    sqlite3_finalize(list);
    std::string sql = "BEGIN;";
    for (const std::string& table : tables) {
        sql += "CREATE TEMP TABLE copy AS SELECT * FROM " + table + ";";
        for (int k = 1; k < times; ++k) {
            sql += "UPDATE copy SET ID = ID + 100000;INSERT INTO " + table + " SELECT * FROM copy;";
        }
        sql += "DROP TABLE copy;";
    }
    sql += "COMMIT;";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

const fs::path kNormalSave = kSaves / "normal";
const fs::path kLargeSave = kSaves / "rows-100x";

// The save a first launch to the room leaves, and that save with 100 times the rows; made once.
bool makeSaves(const std::string& server) {
    static int made = 0;
    if (made == 0) {
        made = -1;
        fs::remove_all(kSaves);
        fs::create_directories(kSaves);
        const std::string first =
            std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/playthrough/start_first_launch.txt";
        if (launch(first, server, {}, kNormalSave).ok) {
            fs::copy(kNormalSave, kLargeSave, fs::copy_options::recursive);
            if (multiplyRows(kLargeSave / "jp.tk.zel.GrumboAndroid.db", 100)) {
                made = 1;
            }
        }
    }
    return made > 0;
}

// The local server with the game's assets, started on a free port; false (and the benchmark
// skipped) when it cannot start.
bool startServer(devserver::DevServer& server, benchmark::State& state) {
    std::string error;
    if (!server.start(0, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

devserver::DevServer::Options serverOptions() {
    devserver::DevServer::Options options;
    options.assetsDir = std::string(PEBBLEKIN_SOURCE_DIR) + "/assets";
#ifdef PEBBLEKIN_BENCH_RESOURCES
    options.resourcesDir = PEBBLEKIN_BENCH_RESOURCES;
#endif
    return options;
}

void run(benchmark::State& state, const std::string& script) {
    devserver::DevServer server(serverOptions());
    if (!startServer(server, state)) {
        return;
    }
    double cpu = 0, resident = 0;
    for (auto _ : state) {
        Launch once = launch(script, server.baseUrl());
        if (!once.ok) {
            state.SkipWithError(("the launch failed: " + script).c_str());
            break;
        }
        state.SetIterationTime(once.wallSeconds);
        cpu += once.cpuSeconds;
        resident = std::max(resident, once.maxResidentMb);
    }
    state.counters["cpu_s"] =
        cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["max_rss_MB"] = resident;
    server.stop();
}

// To the first frame of the update screen: the splash's 3 s pass in virtual time.
void BM_FirstLaunchToUpdateScreen(benchmark::State& state) {
    const fs::path script = fs::temp_directory_path() / "pebblekin-launch-bench-update.txt";
    std::ofstream(script) << "expect-scene SplashScene\nwait 3.05\nexpect-scene UpdateLayer\n";
    run(state, script.string());
}
BENCHMARK(BM_FirstLaunchToUpdateScreen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// To the room: the pack, the seeding, the prologue, the title and the login bonus, as the first
// launch's play-through goes.
void BM_FirstLaunchToRoom(benchmark::State& state) {
    run(state, std::string(PEBBLEKIN_SOURCE_DIR) + "/tests/playthrough/start_first_launch.txt");
}
BENCHMARK(BM_FirstLaunchToRoom)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A later launch the same day (the splash, the update check, the title and its start button,
// the room; no login bonus yet) on the two saves in turn, so a drift in the machine's speed
// touches both alike. Counters: each save's median wall and processor time, and the ratio of the
// medians (target: at most 1.1).
void BM_LaunchToRoomNormalAndRows100x(benchmark::State& state) {
    const fs::path script = fs::temp_directory_path() / "pebblekin-launch-bench-room.txt";
    std::ofstream(script) << "wait 3.05\nwait-scene HomeLayer 60\ntap-tag 50/4\nwait-scene MainLayer 5\n";
    devserver::DevServer server(serverOptions());
    if (!startServer(server, state)) {
        return;
    }
    if (!makeSaves(server.baseUrl())) {
        state.SkipWithError("the saves could not be made");
        return;
    }
    std::vector<double> wall[2], cpu[2];
    for (auto _ : state) {
        double total = 0;
        for (int save = 0; save < 2; ++save) {
            Launch once = launch(script.string(), server.baseUrl(), save == 0 ? kNormalSave : kLargeSave);
            if (!once.ok) {
                state.SkipWithError("the launch to the room failed");
                return;
            }
            wall[save].push_back(once.wallSeconds * 1e3);
            cpu[save].push_back(once.cpuSeconds * 1e3);
            total += once.wallSeconds;
        }
        state.SetIterationTime(total);
    }
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    state.counters["normal_ms"] = median(wall[0]);
    state.counters["rows100x_ms"] = median(wall[1]);
    state.counters["ratio"] = median(wall[0]) > 0 ? median(wall[1]) / median(wall[0]) : 0;
    state.counters["normal_cpu_ms"] = median(cpu[0]);
    state.counters["rows100x_cpu_ms"] = median(cpu[1]);
    state.counters["cpu_ratio"] = median(cpu[0]) > 0 ? median(cpu[1]) / median(cpu[0]) : 0;
    server.stop();
}
BENCHMARK(BM_LaunchToRoomNormalAndRows100x)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
