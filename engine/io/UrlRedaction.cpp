/*
 * Masks credentials in a URL and copies the other text through unchanged. redact cuts the URL into
 * scheme, authority, path, query and fragment; it masks what stands before "@" in the authority
 * and passes the query to redactQuery, which uses isSecretName to choose the values to hide.
 */
#include "engine/io/UrlRedaction.h"

#include "engine/io/UrlCoding.h"

#include <algorithm>
#include <cctype>

namespace pk {

namespace {

bool isSecretName(std::string_view encodedName) {
    // Decoding and lowering the name first makes "API_KEY" and "api%5Fkey" match as well.
    std::string name = UrlCoding::decode(encodedName);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "api_key";
}

// Masks the value of every secret parameter in "a=1&api_key=x&b=2".
std::string redactQuery(std::string_view query) {
    std::string out;
    while (true) {
        std::size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && isSecretName(part.substr(0, eq))) {
            // The name and "=" stay as written; only the value is replaced.
            out.append(part.substr(0, eq + 1));
            out += UrlRedaction::kMask;
        } else {
            out.append(part);
        }
        // The last part has no "&" after it and ends the loop. Empty parts are copied too, so
        // "a&&b" keeps its shape.
        if (amp == std::string_view::npos) {
            return out;
        }
        out += '&';
        query = query.substr(amp + 1);
    }
}

} // namespace

std::string UrlRedaction::redact(std::string_view url) {
    std::string out;
    std::size_t authorityStart = 0;
    // Without "://" the authority starts at 0, so "user:pw@host/x" still becomes "***@host/x".
    if (std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        authorityStart = scheme + 3;
    }
    std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string_view::npos) {
        authorityEnd = url.size();
    }
    std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    out.append(url.substr(0, authorityStart));
    // Searching for the last "@" covers a password that contains one: "u:p@q@host" becomes
    // "***@host".
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        out += kMask;
        out.append(authority.substr(at));
    } else {
        out.append(authority);
    }
    std::string_view rest = url.substr(authorityEnd);
    std::size_t fragment = rest.find('#');
    // The fragment is cut off before the search for "?", so a "?" after "#" does not start a
    // query.
    std::string_view beforeFragment = rest.substr(0, fragment);
    std::size_t question = beforeFragment.find('?');
    if (question == std::string_view::npos) {
        out.append(rest);
        return out;
    }
    out.append(beforeFragment.substr(0, question + 1));
    out += redactQuery(beforeFragment.substr(question + 1));
    if (fragment != std::string_view::npos) {
        out.append(rest.substr(fragment));
    }
    return out;
}

} // namespace pk
