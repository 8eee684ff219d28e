#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pk {

// Percent-encoding of query and form values, and the scheme check every request passes.
class UrlCoding {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX, so "&", "=", "+"
    // and spaces in a value reach the server unchanged.
    static std::string encode(std::string_view value);
    // "%XX" to bytes and "+" to a space; a broken escape stays as it stands.
    static std::string decode(std::string_view text);
    // "name=value&name=value" with names and values encoded, in the order given.
    static std::string formBody(const Fields& fields);
    // Splits a form body or query string into decoded pairs; a part without "=" has an empty value.
    static Fields parseForm(std::string_view text);
    // True for "http://…" and "https://…" (scheme in any case) with a host part.
    static bool isHttpUrl(std::string_view url);
};

} // namespace pk
