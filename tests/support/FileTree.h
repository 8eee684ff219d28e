/*
 * Reads files and lists folders so that tests can compare them as plain strings.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pk::test {

inline std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as stored. A file that can't be opened reads as "", like an
    // empty one.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything under `root`, relative and sorted; folders end with "/" when `markFolders`.
inline std::vector<std::string> fileTree(const std::filesystem::path& root, bool markFolders = false) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string name = std::filesystem::relative(entry.path(), root).string();
        found.push_back(markFolders && entry.is_directory() ? name + "/" : name);
    }
    // Directory iteration has no fixed order, so sorting makes lists comparable.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace pk::test
