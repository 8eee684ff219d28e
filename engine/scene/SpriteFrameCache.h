#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pk {

class Dictionary;

// Sprite frames by name, read from sheets as texture packers write them: a property list whose
// "frames" dictionary maps each frame name to its region, plus the sheet's picture. The picture
// is the one "metadata"/"textureFileName" names (beside the list), else the list's name with
// ".plist" replaced by ".png". Formats 0 to 3 of the packers' layout are understood.
class SpriteFrameCache {
public:
    static SpriteFrameCache* sharedSpriteFrameCache();

    // Adds every frame of the sheet; a sheet already added is not read again. False (and a log
    // line) when the list or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of an already-read list, cut from `texture`. Returns the number added.
    int addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture,
                                      const std::string& source = "sheet");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr (and a log line) when no frame has the name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) > 0; }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet defines and forgets that it was added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames nothing else holds.
    void removeUnusedSpriteFrames();
    // Screens and their sheets: the director calls beginScreen() as the screen changes. Sheets
    // no screen since the last change asked for, none of whose frames anything holds, can then
    // be dropped (letting go of their pictures); the new screen made its own asks before the
    // change, so its sheets stay. A sheet dropped is read again when it is asked for.
    void removeUnusedSheetsOfEarlierScreens();
    void beginScreen() { ++m_screen; }
    void removeSpriteFrames();
    std::size_t count() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    bool addSheet(const std::string& plist, Dictionary* sheet, Texture2D* texture);
    Dictionary* readSheet(const std::string& plist) const;
    int addFrames(Dictionary* sheet, Texture2D* texture, const std::string& source,
                  std::vector<std::string>* names);

    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    // Frame names per added sheet (by the name it was added with).
    std::map<std::string, std::vector<std::string>> m_sheets;
    // The screen round in which each sheet was last asked for.
    std::map<std::string, std::uint64_t> m_sheetAsked;
    std::uint64_t m_screen = 0;
};

} // namespace pk
