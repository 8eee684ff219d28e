#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "tools/assetgen/AssetTable.h"

#include <string>

namespace assetgen {

// Writes the generated resources under one output folder and copies the authored ones in.
class AssetWriter {
public:
    explicit AssetWriter(std::string outputRoot);

    // Writes one row's files (creating folders); false with `error` set on failure.
    bool write(const Asset& asset, std::string& error) const;
    // Copies every file under `source` into the output folder, keeping sub-folders. The number
    // of files copied, or -1 with `error` set.
    int copyAuthored(const std::string& source, std::string& error) const;

    // A placeholder picture: a panel in the name's colour with the name written on it. PNGs get
    // rounded, transparent corners; JPEGs fill the whole picture.
    static pk::Image pictureFor(const std::string& name, int width, int height, bool opaque);
    // A pastel colour that only depends on the name ("_selected" pictures are a shade darker
    // than their normal twin, as pressed buttons are).
    static pk::Color4B colorFor(const std::string& name);
    // 16-bit mono PCM at 22 050 Hz in a RIFF/WAVE container.
    static std::string wavFor(const Asset& sound);

private:
    bool writeFile(const std::string& relative, const std::string& bytes, std::string& error) const;
    bool writePicture(const Asset& asset, std::string& error) const;
    bool writeSheet(const Asset& asset, std::string& error) const;
    bool writeCharMap(const Asset& asset, std::string& error) const;

    std::string m_root;
};

} // namespace assetgen
