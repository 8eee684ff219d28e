// libFuzzer target: the zip entry checks of the resource-pack unpacker, on archives in memory.
#include "engine/io/PackUnpacker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pk::PackUnpacker::Limits limits;
    // Small caps keep each run fast; the checks are the same at any size.
    limits.maxEntries = 64;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    std::string error;
    pk::PackUnpacker::inspect(bytes, limits, error);
    pk::PackUnpacker::checkName(bytes.substr(0, 600));
    return 0;
}
