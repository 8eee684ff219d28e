// assetgen <authored assets folder> <output resource folder>
// Copies the authored resources and writes every generated placeholder of the asset table.
#include "engine/render/TextLayout.h"
#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/AssetWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen <assets folder> <output folder>\n");
        return 2;
    }
    pk::TextLayout::warmUp();
    assetgen::AssetWriter writer(argv[2]);
    std::string error;
    int copied = writer.copyAuthored(argv[1], error);
    if (copied < 0) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    int failed = 0;
    for (const assetgen::Asset& asset : assetgen::assetTable()) {
        if (!writer.write(asset, error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            ++failed;
        }
    }
    std::printf("assetgen: %d authored files copied, %zu generated, %d failed\n", copied,
                assetgen::assetTable().size() - std::size_t(failed), failed);
    return failed ? 1 : 0;
}
