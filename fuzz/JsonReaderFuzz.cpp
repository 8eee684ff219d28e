// libFuzzer target: the JSON reader on any text a server could send.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/JsonReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser of this static runs once per process, on the first input, and its empty sink
    // drops the messages that still pass the level.
    static const bool quiet = [] {
        pk::Log::setMinimumLevel(pk::Log::Level::Error);
        pk::Log::setSink([](pk::Log::Level, const std::string&) {});
        return true;
    }();
    (void)quiet;
    // Autoreleased results go away with each input's pool instead of piling up.
    pk::AutoreleasePool pool;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    pk::JsonReader::parse(text, "fuzz");
    pk::JsonReader::dictionaryWithString(text, "fuzz");
    return 0;
}
