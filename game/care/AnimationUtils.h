#pragma once

#include "engine/Forward.h"

#include <string>
#include <vector>

// Builds animations from picture sheets. A sheet is the pair "NAME.plist" and "NAME.png"; it is
// added to the frame cache before its frames are looked up. Frame names come from a format such
// as "gr_walk_hg0_%02d_1.png" and a number. Sheet animations show each frame for kDelay; callers
// change the delay and the loops afterwards. Frames that cannot be found are left out (the cache
// logs them), so a missing picture shortens an animation and never stops the screen.
class AnimationUtils {
public:
    static constexpr float kDelay = 0.1f;

    // Frames first..last. A negative last means the rest of the sheet: first - 1 + the number of
    // entries in its "frames" table.
    static pk::Animation* GetTexturePackerAnimation(const std::string& sheet, const std::string& format,
                                                    int last, int first);
    // The same, after the frames of `otherSheet` have been dropped from the cache.
    static pk::Animation* GetTexturePackerAnimation(const std::string& otherSheet, const std::string& sheet,
                                                    const std::string& format, int last, int first);
    // From frame 0.
    static pk::Animation* GetTexturePackerAnimation(const std::string& sheet, const std::string& format,
                                                    int last);

    // The animations above, played for ever.
    static pk::RepeatForever* GetTexturePackerAction(const std::string& sheet, const std::string& format,
                                                     int last, int first);
    static pk::RepeatForever* GetTexturePackerAction(const std::string& otherSheet, const std::string& sheet,
                                                     const std::string& format, int last, int first);
    static pk::RepeatForever* GetTexturePackerAction(const std::string& sheet, const std::string& format,
                                                     int last);

    // last down to first.
    static pk::Animation* GetTexturePackerAnimationReverse(const std::string& sheet,
                                                           const std::string& format, int last, int first);
    // first up to last and back down to first, last shown twice.
    static pk::Animation* GetTexturePackerAnimationPlayback(const std::string& sheet,
                                                            const std::string& format, int last, int first);
    // The first `count` numbers of the list in order; the format gets each number, then count.
    static pk::Animation* GetTexturePackerAnimationArray(const std::string& sheet, const std::string& format,
                                                         const std::vector<int>& numbers, int count);
    // Pictures from their own files, first..last, with the engine's default delay.
    static pk::Animation* GetAnimation(const std::string& format, int last, int first);

    // Loads the sheet into the frame cache; false when it cannot be read.
    static bool loadSheet(const std::string& sheet);
    // Entries of the sheet's "frames" table, 0 when it cannot be read.
    static int framesInSheet(const std::string& sheet);
    // Fills the format's integer conversions (%d or %i with optional flags and width) with the
    // numbers in turn; "%%" is a percent sign and any other conversion is kept as written, so a
    // format can never read past what it is given.
    static std::string frameName(const std::string& format, int number, int second = 0);

    // A sheet animation of exactly these frame numbers.
    static pk::Animation* sheetAnimation(const std::string& sheet, const std::string& format,
                                         const std::vector<int>& frames);
};
