/*
 * Answers the menu's questions with static functions that keep no state: a button's tag is looked
 * up in a fixed table to give a fairy, and the settings plus an installed flag give the address to
 * open. Missing answers come back as kNoFairy or an empty string, which the caller has to check.
 */
#include "game/books/OtherRules.h"

#include "game/app/GameSettings.h"
#include "game/care/Fairies.h"

#include <array>

namespace {

// Indexed by tag - 50: books, stories, chat, help, -, information, settings, Facebook, Twitter, home.
constexpr std::array<int, 10> kLongPressFairies = {Fairies::kBooksButton,
                                                   Fairies::kStoriesButton,
                                                   Fairies::kChatButton,
                                                   Fairies::kHelpButton,
                                                   -1,
                                                   Fairies::kInformationButton,
                                                   -1,
                                                   -1,
                                                   -1,
                                                   Fairies::kHomeButton};

} // namespace

int OtherRules::longPressFairy(int tag) {
    // Tag 53 gives index 3, the help button's fairy; tags 49 and 60 fall outside the ten entries
    // and give kNoFairy.
    const int index = tag - kFirstLongPressTag;
    if (index < 0 || index >= static_cast<int>(kLongPressFairies.size())) {
        return kNoFairy;
    }
    // The table's -1 entries equal kNoFairy, so a gap such as tag 54 looks to the caller like a
    // tag out of range. Keep the two values the same.
    return kLongPressFairies[index];
}

std::string OtherRules::twitterAddress(const GameSettings& settings, bool appInstalled) {
    // Both conditions are needed: an installed app without a configured address still falls back
    // to the web page.
    if (appInstalled && !settings.twitterAppUrl().empty()) {
        return settings.twitterAppUrl();
    }
    return settings.twitterPageUrl();
}

std::string OtherRules::facebookAddress(const GameSettings& settings, bool appInstalled) {
    if (appInstalled && !settings.facebookPageId().empty()) {
        // The setting holds only the page's id, so the scheme goes in front; Twitter's setting is
        // used as it stands.
        return kFacebookScheme + settings.facebookPageId();
    }
    return settings.facebookPageUrl();
}
