/*
 * Creates a uniquely named directory, writes files beneath it and deletes the tree afterwards.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace pk::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pebblekin-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // With the error_code overload, a failed removal does not throw from the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
    std::filesystem::path full = std::filesystem::path(m_path) / name;
    std::filesystem::create_directories(full.parent_path());
    // Opening truncates, so writing the same name again replaces the old contents.
    std::ofstream out(full, std::ios::binary);
    out << contents;
    return full.string();
}

} // namespace pk::test
