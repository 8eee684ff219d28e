/*
 * Builds frame animations from sprite sheets, or from separate image files. The sheet variants
 * turn a range or list of numbers into frame names with frameName, look these up in the shared
 * sprite frame cache and collect the hits with a common delay. A sheet is named without extension,
 * and its .plist and .png are loaded before the lookup. The GetTexturePackerAction overloads wrap
 * the same animations in an endless repeat.
 */
#include "game/care/AnimationUtils.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatForever.h"
#include "engine/base/Dictionary.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Both ends are included; a last below first gives an empty list, and so an animation without
// frames.
std::vector<int> ascending(int first, int last) {
    std::vector<int> frames;
    for (int f = first; f <= last; ++f) {
        frames.push_back(f);
    }
    return frames;
}

// A negative last means "to the end of the sheet": with 12 frames, first = 1 gives 12 and first =
// 0 gives 11. An empty or unreadable sheet gives first - 1, which ascending turns into no frames.
int resolvedLast(const std::string& sheet, int last, int first) {
    return last < 0 ? first - 1 + AnimationUtils::framesInSheet(sheet) : last;
}

pk::RepeatForever* forever(pk::Animation* animation) {
    return pk::RepeatForever::create(pk::Animate::create(animation));
}

} // namespace

bool AnimationUtils::loadSheet(const std::string& sheet) {
    return pk::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet + ".plist",
                                                                                   sheet + ".png");
}

// Reads the property list from its file, not from the cache, so it works before the sheet is
// loaded. A missing list or a missing "frames" entry counts as 0.
int AnimationUtils::framesInSheet(const std::string& sheet) {
    pk::Dictionary* list = pk::PlistReader::dictionaryWithContentsOfFile(sheet + ".plist");
    pk::Dictionary* frames = list ? list->dictionaryForKey("frames") : nullptr;
    return frames ? static_cast<int>(frames->count()) : 0;
}

// Expands a small part of printf by hand, so that an unexpected format cannot make snprintf read
// arguments that were not passed. For "walk_%02d.png" and 3, j moves over the flag 0 and the width
// 2 to the d, the conversion is "%02d", and the result is "walk_03.png".
std::string AnimationUtils::frameName(const std::string& format, int number, int second) {
    const int numbers[] = {number, second};
    std::size_t used = 0;
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && (format[j] == '0' || format[j] == '-' || format[j] == '+')) {
            ++j;
        }
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
            ++j;
        }
        // At most two conversions are filled, `number` first and `second` next; a further one is
        // copied as plain text.
        if (j < format.size() && (format[j] == 'd' || format[j] == 'i') && used < 2) {
            char piece[16];
            // Rebuilt with a "d" at the end, so %i and %d behave alike.
            std::string conversion = format.substr(i, j - i) + "d";
            // Leaves room for five flag and width characters between "%" and "d"; a longer
            // conversion is copied as plain text.
            if (conversion.size() < 8) {
                // The size limit cuts an overlong width to the 15 characters that fit in `piece`.
                std::snprintf(piece, sizeof piece, conversion.c_str(), numbers[used++]);
                out += piece;
                i = j;
                continue;
            }
        }
        // Reached for a "%" that starts no supported conversion: only the sign is copied here, and
        // the following characters pass through the loop normally.
        out += format[i];
    }
    return out;
}

pk::Animation* AnimationUtils::sheetAnimation(const std::string& sheet, const std::string& format,
                                              const std::vector<int>& frames) {
    // The result is not checked: if loading fails, the lookups below can still find frames that
    // are already cached.
    loadSheet(sheet);
    pk::SpriteFrameCache* cache = pk::SpriteFrameCache::sharedSpriteFrameCache();
    pk::Animation* animation = pk::Animation::create();
    for (int number : frames) {
        // A name missing from the cache is skipped, so the animation can be shorter than the
        // number list, or empty.
        if (pk::SpriteFrame* frame = cache->spriteFrameByName(frameName(format, number))) {
            animation->addSpriteFrame(frame);
        }
    }
    animation->setDelayPerUnit(kDelay);
    return animation;
}

pk::Animation* AnimationUtils::GetTexturePackerAnimation(const std::string& sheet, const std::string& format,
                                                         int last, int first) {
    return sheetAnimation(sheet, format, ascending(first, resolvedLast(sheet, last, first)));
}

pk::Animation* AnimationUtils::GetTexturePackerAnimation(const std::string& otherSheet,
                                                         const std::string& sheet, const std::string& format,
                                                         int last, int first) {
    // The other sheet leaves the cache before the new one loads; code that still looks up its
    // frames by name has to load it again.
    pk::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(otherSheet + ".plist");
    return GetTexturePackerAnimation(sheet, format, last, first);
}

pk::Animation* AnimationUtils::GetTexturePackerAnimation(const std::string& sheet, const std::string& format,
                                                         int last) {
    // Numbering starts at 0 here, so a negative last on a sheet of 8 frames plays 0 to 7.
    return GetTexturePackerAnimation(sheet, format, last, 0);
}

pk::RepeatForever* AnimationUtils::GetTexturePackerAction(const std::string& sheet, const std::string& format,
                                                          int last, int first) {
    return forever(GetTexturePackerAnimation(sheet, format, last, first));
}

pk::RepeatForever* AnimationUtils::GetTexturePackerAction(const std::string& otherSheet,
                                                          const std::string& sheet, const std::string& format,
                                                          int last, int first) {
    return forever(GetTexturePackerAnimation(otherSheet, sheet, format, last, first));
}

pk::RepeatForever* AnimationUtils::GetTexturePackerAction(const std::string& sheet, const std::string& format,
                                                          int last) {
    return forever(GetTexturePackerAnimation(sheet, format, last));
}

pk::Animation* AnimationUtils::GetTexturePackerAnimationReverse(const std::string& sheet,
                                                                const std::string& format, int last,
                                                                int first) {
    std::vector<int> frames = ascending(first, resolvedLast(sheet, last, first));
    // The range is resolved in ascending order first and then turned round: 0 to 3 plays as 3, 2,
    // 1, 0.
    return sheetAnimation(sheet, format, std::vector<int>(frames.rbegin(), frames.rend()));
}

pk::Animation* AnimationUtils::GetTexturePackerAnimationPlayback(const std::string& sheet,
                                                                 const std::string& format, int last,
                                                                 int first) {
    std::vector<int> frames = ascending(first, resolvedLast(sheet, last, first));
    frames.insert(frames.end(), frames.rbegin(), frames.rend());
    return sheetAnimation(sheet, format, frames);
}

pk::Animation* AnimationUtils::GetTexturePackerAnimationArray(const std::string& sheet,
                                                              const std::string& format,
                                                              const std::vector<int>& numbers, int count) {
    loadSheet(sheet);
    pk::SpriteFrameCache* cache = pk::SpriteFrameCache::sharedSpriteFrameCache();
    pk::Animation* animation = pk::Animation::create();
    // Uses no more numbers than the list holds. The negative case is handled before the cast,
    // which would otherwise turn it into a huge size.
    const std::size_t n = count < 0 ? 0 : std::min(numbers.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) {
        // `count` also fills a second conversion in the name, unclamped: "f_%d_%d.png" with
        // numbers {3, 1} and count 2 gives "f_3_2.png" and "f_1_2.png".
        if (pk::SpriteFrame* frame = cache->spriteFrameByName(frameName(format, numbers[i], count))) {
            animation->addSpriteFrame(frame);
        }
    }
    animation->setDelayPerUnit(kDelay);
    return animation;
}

// Takes each frame from its own image file, without a sheet. Here a negative last is not resolved,
// so with first at 0 it yields no frames, and the delay is left for the caller to set.
pk::Animation* AnimationUtils::GetAnimation(const std::string& format, int last, int first) {
    pk::Animation* animation = pk::Animation::create();
    for (int number = first; number <= last; ++number) {
        animation->addSpriteFrameWithFileName(frameName(format, number));
    }
    return animation;
}
