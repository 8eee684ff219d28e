#pragma once

#include "tools/assetgen/AssetTable.h"

#include <string>
#include <vector>

namespace assetgen {

// Every picture of the table (each sheet frame too) as labelled thumbnails on pages, so a person
// can look at the whole set at once.
class ContactSheet {
public:
    struct Entry {
        std::string name;
        const Asset* asset;
        int frame; // −1 for a whole picture
    };

    static std::vector<Entry> entries(const std::vector<Asset>& table);
    // Writes the pages as FILE.png, FILE-2.png, …; the number of pages, or −1 with `error` set.
    static int write(const std::vector<Asset>& table, const std::string& file, int jobs, std::string& error);
};

} // namespace assetgen
