#pragma once

#include "engine/render/Image.h"
#include "tools/assetgen/AssetTable.h"

#include <string>

namespace assetgen {

// Writes the generated resources under one output folder and copies the authored ones in.
// Safe to use from several threads at once (each call writes its own files).
class AssetWriter {
public:
    explicit AssetWriter(std::string outputRoot);

    // Writes one row's files (creating folders); false with `error` set on failure.
    bool write(const Asset& asset, std::string& error) const;
    // Copies every file under `source` into the output folder, keeping sub-folders; files whose
    // copy is already the same are left alone. The number of files copied, or -1 with `error`.
    int copyAuthored(const std::string& source, std::string& error) const;

    // The picture of a row (or of a sheet's frame `index`).
    static pk::Image pictureOf(const Asset& asset, int index = -1);
    // A texture-packer property list (format 2) for a sheet whose frames lie at `origins`.
    static std::string sheetList(const Asset& asset, const std::string& pictureName, int sheetWidth,
                                 int sheetHeight, const std::vector<std::pair<int, int>>& origins);

private:
    bool writeFile(const std::string& relative, const std::string& bytes, std::string& error) const;
    bool writePicture(const Asset& asset, std::string& error) const;
    bool writeSheet(const Asset& asset, std::string& error) const;
    bool writeCharMap(const Asset& asset, std::string& error) const;

    std::string m_root;
};

} // namespace assetgen
