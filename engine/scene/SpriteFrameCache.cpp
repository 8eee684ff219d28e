/*
 * Reads sheet lists into a table from name to frame, and drops frames again by name, by sheet or
 * when nothing else holds them. The file-based adds differ in how they find the picture and finish
 * in addSheet, which has addFrames check and store the entries and records the resulting names in
 * m_sheets. That record makes a repeated add return at once and tells the removal methods which
 * names belong to a sheet. m_sheetAsked holds the m_screen value of a sheet's latest request, so
 * that clean-up can spare sheets wanted by the current screen. Frames are reference counted, and
 * both unused-frame passes compare that count with the number of table entries.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cstdlib>

namespace pk {

namespace {

// The numbers of "{{x,y},{w,h}}", "{x,y}" and "{w,h}", in order.
std::vector<float> numbersIn(const std::string& text) {
    // Everything that cannot start a number is skipped, so "{{2,3},{40,50}}" gives 2, 3, 40, 50
    // and the nesting of the braces is not checked.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or dot converts to nothing; stepping over it keeps the loop from
            // standing still.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Needs exactly four numbers and leaves `out` untouched otherwise.
bool parseRect(const std::string& text, Rect& out) {
    std::vector<float> n = numbersIn(text);
    if (n.size() != 4) {
        return false;
    }
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

// Leaves a and b untouched unless there are exactly two numbers. readFrame relies on this: an
// absent offset keeps its default, and a false result selects the fallback size.
bool parsePair(const std::string& text, float& a, float& b) {
    std::vector<float> n = numbersIn(text);
    if (n.size() != 2) {
        return false;
    }
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and "menu.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    std::size_t dot = plist.find_last_of('.');
    std::size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder: "v1.2/menu" becomes "v1.2/menu.png", while
    // "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return plist + ".png";
    }
    return plist.substr(0, dot) + ".png";
}

// The common form of all the layouts readFrame accepts. The rect's size is the upright size even
// for a rotated frame; addFrames swaps the sides where it needs the stored area.
struct FrameEntry {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// One entry of "frames", in whichever layout the packer used: "textureRect" (format 3),
// "frame" (formats 1 and 2) or loose "x"/"y"/"width"/"height" numbers (format 0).
bool readFrame(const Dictionary& entry, FrameEntry& parsed) {
    std::string rect = entry.stringValue("textureRect");
    if (!rect.empty()) {
        if (!parseRect(rect, parsed.rect)) {
            return false;
        }
        Size size;
        // When present, spriteSize overrides the size given in textureRect; the origin still comes
        // from textureRect.
        if (parsePair(entry.stringValue("spriteSize"), size.width, size.height)) {
            parsed.rect.size = size;
        }
        parsed.rotated = entry.boolValue("textureRotated");
        parsePair(entry.stringValue("spriteOffset"), parsed.offset.x, parsed.offset.y);
        if (!parsePair(entry.stringValue("spriteSourceSize"), parsed.originalSize.width,
                       parsed.originalSize.height)) {
            // Without a source size the frame counts as untrimmed, so the sprite's box equals the
            // region.
            parsed.originalSize = parsed.rect.size;
        }
        if (Array* aliases = entry.arrayForKey("aliases")) {
            for (std::size_t i = 0; i < aliases->count(); ++i) {
                if (Value* alias = aliases->objectAtIndex(i)) {
                    parsed.aliases.push_back(alias->asString());
                }
            }
        }
        return true;
    }
    rect = entry.stringValue("frame");
    if (!rect.empty()) {
        if (!parseRect(rect, parsed.rect)) {
            return false;
        }
        parsed.rotated = entry.boolValue("rotated");
        parsePair(entry.stringValue("offset"), parsed.offset.x, parsed.offset.y);
        if (!parsePair(entry.stringValue("sourceSize"), parsed.originalSize.width,
                       parsed.originalSize.height)) {
            parsed.originalSize = parsed.rect.size;
        }
        return true;
    }
    // Only these two keys identify the layout; a height that ends up zero or negative is turned
    // down later by addFrames. Rotation and aliases keep their defaults here.
    if (entry.objectForKey("x") && entry.objectForKey("width")) {
        parsed.rect = {float(entry.doubleValue("x")), float(entry.doubleValue("y")),
                       float(entry.doubleValue("width")), float(entry.doubleValue("height"))};
        parsed.offset = {float(entry.doubleValue("offsetX")), float(entry.doubleValue("offsetY"))};
        // The sign is dropped, so an original width of -64 is taken as 64. The region's own size
        // is the fallback.
        parsed.originalSize = {std::abs(float(entry.doubleValue("originalWidth", parsed.rect.size.width))),
                               std::abs(float(entry.doubleValue("originalHeight", parsed.rect.size.height)))};
        return true;
    }
    return false;
}

} // namespace

// Created on first use and never deleted here, so it stays usable while other static objects are
// being destroyed.
SpriteFrameCache* SpriteFrameCache::sharedSpriteFrameCache() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

// A non-null result is guaranteed to have a "frames" dictionary, which addSheet dereferences
// without another check.
Dictionary* SpriteFrameCache::readSheet(const std::string& plist) const {
    Dictionary* sheet = PlistReader::dictionaryWithContentsOfFile(plist);
    if (!sheet) {
        Log::error("SpriteFrameCache: cannot read sheet " + plist);
        return nullptr;
    }
    if (!sheet->dictionaryForKey("frames")) {
        Log::error("SpriteFrameCache: sheet " + plist + " has no \"frames\"");
        return nullptr;
    }
    return sheet;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Stamped before the early return, so asking again for a loaded sheet marks it as wanted by
    // the current screen and keeps removeUnusedSheetsOfEarlierScreens away from it.
    m_sheetAsked[plist] = m_screen;
    if (m_sheets.count(plist)) {
        return true;
    }
    Dictionary* sheet = readSheet(plist);
    if (!sheet) {
        return false;
    }
    // The picture lies beside the list: try the list's own folder first, then the search folders.
    std::string named;
    if (Dictionary* metadata = sheet->dictionaryForKey("metadata")) {
        named = metadata->stringValue("textureFileName");
    }
    std::vector<std::string> candidates;
    std::string folder = directoryOf(FileUtils::sharedFileUtils()->fullPathForFilename(plist));
    // For "ui/menu.plist" found in "/res/ui/" with the listed name "img/menu.png", the order is
    // "/res/ui/menu.png", "img/menu.png", "/res/ui/menu.png", "ui/menu.png". The listed name thus
    // goes before the one derived from the list, and its own folders are dropped when it is looked
    // up beside the list.
    for (const std::string& name : {named, withPngExtension(plist)}) {
        if (name.empty()) {
            continue;
        }
        if (!folder.empty() && name[0] != '/') {
            std::size_t slash = name.find_last_of('/');
            candidates.push_back(folder + (slash == std::string::npos ? name : name.substr(slash + 1)));
        }
        candidates.push_back(name);
    }
    Texture2D* texture = nullptr;
    for (const std::string& candidate : candidates) {
        if (FileUtils::sharedFileUtils()->isFileExist(candidate)) {
            texture = TextureCache::sharedTextureCache()->addImage(candidate);
            // A file that exists but yields no texture does not end the search; the next candidate
            // is tried.
            if (texture) {
                break;
            }
        }
    }
    if (!texture) {
        Log::error("SpriteFrameCache: no picture for sheet " + plist);
        return false;
    }
    return addSheet(plist, sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    m_sheetAsked[plist] = m_screen;
    if (m_sheets.count(plist)) {
        return true;
    }
    Texture2D* texture = TextureCache::sharedTextureCache()->addImage(textureFile);
    if (!texture) {
        Log::error("SpriteFrameCache: no picture " + textureFile + " for sheet " + plist);
        return false;
    }
    // The overload repeats the stamp and the loaded check, which changes nothing at this point.
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    m_sheetAsked[plist] = m_screen;
    if (m_sheets.count(plist)) {
        return true;
    }
    Dictionary* sheet = readSheet(plist);
    // Nothing is recorded in m_sheets on this path, so a later call tries again.
    if (!sheet || !texture) {
        return false;
    }
    return addSheet(plist, sheet, texture);
}

// Expects a sheet that passed readSheet and a non-null texture. A sheet whose "frames" is empty
// counts as success; one with entries of which none could be used returns false.
bool SpriteFrameCache::addSheet(const std::string& plist, Dictionary* sheet, Texture2D* texture) {
    std::vector<std::string> names;
    int added = addFrames(sheet, texture, plist, &names);
    m_sheets[plist] = std::move(names);
    return added > 0 || sheet->dictionaryForKey("frames")->count() == 0;
}

// Passes no name list, so no sheet is recorded for these frames; `source` serves only as a label
// in warnings.
int SpriteFrameCache::addSpriteFramesWithDictionary(Dictionary* sheet, Texture2D* texture,
                                                    const std::string& source) {
    return addFrames(sheet, texture, source, nullptr);
}

// Bad entries are logged and skipped one by one, so the rest of the sheet still loads. The result
// counts entries, not names: one frame with two aliases adds three table entries but counts once.
int SpriteFrameCache::addFrames(Dictionary* sheet, Texture2D* texture, const std::string& source,
                                std::vector<std::string>* names) {
    Dictionary* frames = sheet ? sheet->dictionaryForKey("frames") : nullptr;
    if (!frames || !texture) {
        return 0;
    }
    Size textureSize = texture->getContentSize();
    int added = 0;
    for (const auto& [name, value] : *frames) {
        // The cast gives null for a value that is not a dictionary, and the test below then skips
        // it.
        auto* entry = dynamic_cast<Dictionary*>(value.get());
        FrameEntry parsed;
        if (!entry || !readFrame(*entry, parsed) || parsed.rect.size.width <= 0 ||
            parsed.rect.size.height <= 0) {
            Log::warning("SpriteFrameCache: " + source + ": skipping unreadable frame " + name);
            continue;
        }
        // A rotated region lies on its side in the texture, so an upright 60x20 frame covers
        // 20x60. At x = 100 in a picture 128 wide it ends at 120 and fits, whereas the unswapped
        // width would give 160 and reject it.
        float storedW = parsed.rotated ? parsed.rect.size.height : parsed.rect.size.width;
        float storedH = parsed.rotated ? parsed.rect.size.width : parsed.rect.size.height;
        if (parsed.rect.minX() < 0 || parsed.rect.minY() < 0 ||
            parsed.rect.minX() + storedW > textureSize.width ||
            parsed.rect.minY() + storedH > textureSize.height) {
            Log::warning("SpriteFrameCache: " + source + ": frame " + name + " lies outside its picture");
            continue;
        }
        // The local reference goes away at the end of each pass, leaving one reference per table
        // entry. The unused checks depend on that equality.
        auto frame = RefPtr<SpriteFrame>::adopt(new SpriteFrame());
        frame->m_texture = texture;
        frame->m_rect = parsed.rect;
        frame->m_rotated = parsed.rotated;
        frame->m_offset = parsed.offset;
        frame->m_originalSize = parsed.originalSize;
        // The frame's own name joins the aliases so that one loop stores and records them all
        // alike.
        parsed.aliases.insert(parsed.aliases.begin(), name);
        for (const std::string& alias : parsed.aliases) {
            // A name already in the table now leads to the new frame; whoever holds the old one
            // keeps it through their own reference.
            m_frames[alias] = frame;
            if (names) {
                names->push_back(alias);
            }
        }
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        m_frames[name] = frame;
    }
}

// The pointer is borrowed from the table. A caller that needs the frame after a removal must hold
// its own reference, as Sprite does through m_frame.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        Log::warning("SpriteFrameCache: missing frame " + name);
        return nullptr;
    }
    return it->second.get();
}

// Removes this one name; aliases of the same frame stay in the table.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
}

// Erases names whether or not the frames are in use; a sprite showing one keeps it alive by its
// own reference. For a recorded sheet the names include the aliases.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = m_sheets.find(plist);
    if (it != m_sheets.end()) {
        for (const std::string& name : it->second) {
            m_frames.erase(name);
        }
        m_sheets.erase(it);
        return;
    }
    // With no record, as after addSpriteFramesWithDictionary, the list is read again for its
    // names. Only the entries' own names are erased on this path, not their aliases.
    if (Dictionary* sheet = PlistReader::dictionaryWithContentsOfFile(plist)) {
        if (Dictionary* frames = sheet->dictionaryForKey("frames")) {
            for (const auto& entry : *frames) {
                m_frames.erase(entry.first);
            }
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame is unused when only the cache's own entries (its name and aliases) hold it.
    std::map<const SpriteFrame*, unsigned> entries;
    for (const auto& [name, frame] : m_frames) {
        ++entries[frame.get()];
    }
    std::set<const SpriteFrame*> unused;
    for (const auto& [frame, count] : entries) {
        // A frame stored under its name and two aliases has three entries: a count of 3 means
        // nobody else holds it, while a sprite displaying it makes the count 4.
        if (frame->referenceCount() == count) {
            unused.insert(frame);
        }
    }
    // Works from the finished set because each erase lowers a reference count, which would upset
    // the comparison for the remaining aliases. The set's pointers are only compared, never
    // dereferenced, so a frame destroyed midway does no harm.
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        it = unused.count(it->second.get()) ? m_frames.erase(it) : std::next(it);
    }
    // Sheets whose frames are all gone may be added again.
    for (auto sheet = m_sheets.begin(); sheet != m_sheets.end();) {
        bool any = false;
        for (const std::string& name : sheet->second) {
            any = any || m_frames.count(name);
        }
        // One surviving name keeps the whole record, and with it the early return in the add
        // methods.
        sheet = any ? std::next(sheet) : m_sheets.erase(sheet);
    }
}

// Works on whole sheets: a single frame still in use keeps every name of its sheet. Sheets asked
// for during the current screen stay even if nothing holds their frames yet.
void SpriteFrameCache::removeUnusedSheetsOfEarlierScreens() {
    // A frame is unused when only the cache's own entries (its name and aliases) hold it.
    std::map<const SpriteFrame*, unsigned> entries;
    for (const auto& [name, frame] : m_frames) {
        ++entries[frame.get()];
    }
    auto unused = [&](const std::string& name) {
        auto it = m_frames.find(name);
        // A name no longer in the table cannot keep its sheet loaded, so it counts as unused.
        return it == m_frames.end() || it->second->referenceCount() == entries[it->second.get()];
    };
    for (auto sheet = m_sheets.begin(); sheet != m_sheets.end();) {
        auto asked = m_sheetAsked.find(sheet->first);
        // With m_screen at 5, a sheet last asked for at 4 is a candidate and one stamped 5 is not.
        // A sheet without a stamp counts as earlier.
        bool earlier = asked == m_sheetAsked.end() || asked->second < m_screen;
        if (!earlier || !std::all_of(sheet->second.begin(), sheet->second.end(), unused)) {
            ++sheet;
            continue;
        }
        for (const std::string& name : sheet->second) {
            m_frames.erase(name);
        }
        // The stamp goes together with the sheet, so m_sheetAsked does not keep entries for sheets
        // unloaded here.
        if (asked != m_sheetAsked.end()) {
            m_sheetAsked.erase(asked);
        }
        sheet = m_sheets.erase(sheet);
    }
}

// Clears all three tables together: a sheet record left behind would make the next add return true
// without restoring any frames.
void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_sheets.clear();
    m_sheetAsked.clear();
}

} // namespace pk
