// The shared library the Android app loads: loading it must be enough for the renderer's first
// surface to start the game.

#include "game/app/GameApp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>

namespace {

using SurfaceEntry = void (*)(void* env, void* type, std::int32_t width, std::int32_t height);
using SharedApplication = void* (*)();

// Ends the process at once without running destructors or exit handlers, so a half-started library
// cannot hide the reason or change the exit code.
[[noreturn]] void failWith(const char* reason) {
    std::fprintf(stderr, "%s\n", reason);
    std::_Exit(1);
}

// Runs in a child process: the library brings its own copy of every singleton.
[[noreturn]] void startThroughTheLibrary(const std::string& dataHome) {
    // The environment is set before the library is loaded, so that both its static initialisers
    // and the launch see it.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("PEBBLEKIN_AUDIO", "silent", 1);
    // Resolving everything now makes an undefined symbol fail here, and local scope keeps the
    // library's symbols from being offered to libraries loaded later.
    void* library = dlopen(PEBBLEKIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        failWith(dlerror());
    }
    auto surfaceCreated =
        reinterpret_cast<SurfaceEntry>(dlsym(library, "Java_jp_tk_zel_pebblekin_GrumboRenderer_nativeInit"));
    // The function has C++ linkage, so it is looked up by its mangled name, that of
    // pk::Application::sharedApplication().
    auto application =
        reinterpret_cast<SharedApplication>(dlsym(library, "_ZN2pk11Application17sharedApplicationEv"));
    if (!surfaceCreated || !application) {
        failWith("entry points missing");
    }
    if (application()) {
        failWith("an application exists before the first surface");
    }
    surfaceCreated(nullptr, nullptr, 640, 960);
    void* first = application();
    if (!first) {
        failWith("the first surface started no application");
    }
    // The parts are joined without a separator, so dataHome has to end in a slash.
    if (!std::filesystem::exists(dataHome + "pebblekin/" + GameApp::kDatabaseFileName)) {
        failWith("the launch did not reach the store");
    }
    surfaceCreated(nullptr, nullptr, 640, 960);
    if (application() != first) {
        failWith("a second surface made another application");
    }
    std::_Exit(0);
}

TEST(LibraryTest, LoadingTheLibraryLetsTheFirstSurfaceStartTheGame) {
    // In this style the child runs the test binary afresh instead of continuing from a bare fork,
    // so it starts without state from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    pk::test::TempDir dataHome;
    EXPECT_EXIT(startThroughTheLibrary(dataHome.path()), testing::ExitedWithCode(0), "");
}

} // namespace
