// assetgen [--jobs N] [--inputs FILE... --] <authored assets folder> <output resource folder>
// assetgen --contact-sheet FILE.png [authored assets folder]
// Copies the authored resources and writes every generated picture, sheet and sound of the asset
// table, only where something changed; or draws the whole set on labelled pages.
#include "tools/assetgen/AssetBuild.h"
#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: assetgen [--jobs N] [--inputs FILE... --] <assets folder> <output folder>\n"
                         "       assetgen --contact-sheet FILE.png [assets folder]\n");
    // Exit code 2 marks a wrong command line, 1 a run that failed.
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // hardware_concurrency() may return 0 when the count is unknown. The default is kept between 1
    // and 8: 0 gives 1, 32 gives 8.
    int jobs = int(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::string> inputs, positional;
    std::string contactSheet;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc) {
            // Text that is not a number reads as 0 and becomes 1; the limit of 8 does not apply
            // here.
            jobs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--contact-sheet" && i + 1 < argc) {
            contactSheet = argv[++i];
        } else if (arg == "--inputs") {
            // Takes names up to --, which the outer loop then steps over. Without it the folders
            // would be swallowed as inputs too.
            while (++i < argc && std::string(argv[i]) != "--") {
                inputs.emplace_back(argv[i]);
            }
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            positional.push_back(arg);
        }
    }
    std::vector<assetgen::Asset> table = assetgen::assetTable();
    std::string assets = positional.empty() ? "assets" : positional[0];
    // Done before the two modes part, so the contact sheet and the build work on the same texts.
    assetgen::AssetBuild::applyStoryTexts(table, assets + "/Data/story.plist");

    if (!contactSheet.empty()) {
        if (positional.size() > 1) {
            return usage();
        }
        std::string error;
        int pages = assetgen::ContactSheet::write(table, contactSheet, jobs, error);
        if (pages < 0) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("assetgen: %zu pictures on %d pages from %s\n",
                    assetgen::ContactSheet::entries(table).size(), pages, contactSheet.c_str());
        return 0;
    }
    if (positional.size() != 2) {
        return usage();
    }
    // Named inputs replace this default, so the program itself then counts only if it is listed.
    if (inputs.empty()) {
        // Run by hand: any other generator counts as a change.
        inputs.emplace_back("/proc/self/exe");
    }
    auto start = std::chrono::steady_clock::now();
    assetgen::AssetWriter writer(positional[1]);
    std::string error;
    int copied = writer.copyAuthored(positional[0], error);
    if (copied < 0) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    assetgen::AssetBuild::Result result =
        assetgen::AssetBuild::run(table, positional[1], assetgen::AssetBuild::digestOfFiles(inputs), jobs);
    // Failures do not cut the run short here: all are listed, the totals still print, and the exit
    // code becomes 1.
    for (const std::string& e : result.errors) {
        std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    }
    // Includes the copying of authored files, as the clock started before it.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "assetgen: %d authored files copied, %d generated, %d unchanged, %zu failed (%.1f s, %d jobs)\n",
        copied, result.written, result.unchanged, result.errors.size(), seconds, jobs);
    return result.errors.empty() ? 0 : 1;
}
