#pragma once

#include "tools/assetgen/AssetTable.h"

#include <string>
#include <vector>

namespace assetgen {

// Generates a table into an output folder on several threads, and only the rows whose
// description (or the generator itself, through `salt`) changed since the last run, as the
// manifest in the output folder records.
class AssetBuild {
public:
    struct Result {
        int written = 0;
        int unchanged = 0;
        std::vector<std::string> errors;
    };

    static constexpr const char* kManifestName = ".assetgen-manifest";

    static Result run(const std::vector<Asset>& table, const std::string& outputRoot, const std::string& salt,
                      int jobs);

    // Fills the story panels' captions from the story list ("story.plist": entries "1"..,
    // each with a "coment" array of the panel texts). Rows of missing stories keep theirs.
    static void applyStoryTexts(std::vector<Asset>& table, const std::string& storyList);

    // A digest of the given files' contents (the generator's own sources), for `salt`.
    static std::string digestOfFiles(const std::vector<std::string>& paths);
};

} // namespace assetgen
