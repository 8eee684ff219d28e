/*
 * Encodes and decodes URL query and form text and checks that a URL is http or https with a host.
 * formBody joins fields by running names and values through encode; parseForm goes the other way,
 * splitting on the separators before it calls decode. That order keeps an encoded "&" or "="
 * inside its own name or value.
 */
#include "engine/io/UrlCoding.h"

#include <cctype>

namespace pk {

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values other than EOF.
bool unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// 'b' and 'B' both give 11; -1 marks a character that is not a hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string UrlCoding::encode(std::string_view value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: '&' is 0x26 and becomes "%26". With a signed char,
            // bytes from 0x80 up would give a negative index.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string UrlCoding::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter 'A'. A cut-off "%4" fails the length check
            // and is copied as it stands.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Skips the two digits. Output is not scanned again, so "%2541" becomes "%41" and not
            // "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string UrlCoding::formBody(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name adds "=", so the body is empty only before the first
        // field.
        if (!body.empty()) {
            body += '&';
        }
        body += encode(name);
        body += '=';
        body += encode(value);
    }
    return body;
}

UrlCoding::Fields UrlCoding::parseForm(std::string_view text) {
    Fields fields;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view part = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        // Doubled or trailing "&" produce no field.
        if (part.empty()) {
            continue;
        }
        // The first "=" divides the part, so "a=b=c" has the value "b=c".
        std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            fields.emplace_back(decode(part), std::string());
        } else {
            fields.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
        }
    }
    return fields;
}

bool UrlCoding::isHttpUrl(std::string_view url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

} // namespace pk
