// libFuzzer target: the property-list reader (XML and binary) on any bytes a damaged or
// downloaded file could hold.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/PlistReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        pk::Log::setMinimumLevel(pk::Log::Level::Error);
        pk::Log::setSink([](pk::Log::Level, const std::string&) {});
        return true;
    }();
    (void)quiet;
    pk::AutoreleasePool pool;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pk::PlistReader::valueWithData(bytes, "fuzz");
    pk::PlistReader::dictionaryWithData(bytes, "fuzz");
    return 0;
}
