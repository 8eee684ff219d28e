#pragma once

#include "engine/Forward.h"

// The index of the screens. A screen opens another through these functions and never includes
// another screen's class, so the screen folders depend on each other only through this header.
// Each function is defined in its own screen's source file. It makes a new scene holding the
// screen, set up with the arguments the screen's own maker takes; the caller runs it with the
// transition it wants. Null when the screen cannot be set up.

// The room's usual entry (the room's other entry codes come from the story viewer).
inline constexpr int kRoomEntryNormal = 0;

// game/app
pk::Scene* openSplash();
pk::Scene* openUpdate();

// game/care
pk::Scene* openRoom(int entry);

// game/farm
pk::Scene* openFarm();
pk::Scene* openFarmTutorial();

// game/jump: the game's top, a run, its two result screens and the ranking.
pk::Scene* openJumpTop();
pk::Scene* openJumpRun();
pk::Scene* openHighScore(int distance, int runCoins);
pk::Scene* openShare(int distance, int runCoins);
pk::Scene* openRanking();

// game/home: `from` as the title and the login bonus take it.
pk::Scene* openTitle(int from);
pk::Scene* openLoginBonus(int from);

// game/books
pk::Scene* openOtherMenu();
pk::Scene* openStory(int story, int mode);
pk::Scene* openMangaBook(int page);
pk::Scene* openFairyBook();
pk::Scene* openFriendBook();
pk::Scene* openInformation();
pk::Scene* openInquiry();
pk::Scene* openSettings();
