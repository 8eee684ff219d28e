#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// Writes zip archives byte by byte, so fixtures can hold what no zip tool would write: names
// with "..", backslashes or drive letters, symlink entries, and sizes in the headers that lie.
class ZipWriter {
public:
    struct Entry {
        std::string name;
        std::string data;
        bool deflate = false;
        // Unix mode in the external attributes (0100644 a file, 0120777 a symlink whose data is
        // its target, 040755 a folder).
        std::uint32_t mode = 0100644;
        // Sizes written into the headers instead of the real ones.
        std::optional<std::uint32_t> declaredSize;
        std::optional<std::uint32_t> declaredCompressedSize;
    };

    void add(Entry entry);
    void add(std::string name, std::string data, bool deflate = false);
    // An entry of `size` zero bytes, deflated while it is written (a compression bomb's body).
    void addZeros(std::string name, std::uint64_t size);
    std::size_t size() const { return m_count; }

    // The whole archive.
    std::string finish();

private:
    void writeEntry(const Entry& entry, const std::string& stored, std::uint32_t crc, std::uint64_t realSize);

    std::string m_out;
    std::string m_central;
    std::size_t m_count = 0;
};

} // namespace devserver
