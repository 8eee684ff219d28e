#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/care/CareStore.h"

#include <vector>

class Room;
enum class RoomMode;

// Cleaning and the bath: the clean menu, the broom and the trash it sweeps, the dirt step with
// its flies and disease marker, the cockroach, the bath with its scrubs, and the short shows
// that end a cleaning or a bath.
class RoomCleaning {
public:
    explicit RoomCleaning(Room& room) : m_room(room) {}

    pk::Layer* getCleanModalLayer() const { return m_cleanModalLayer.get(); }
    void setCleanModalLayer(pk::Layer* layer) { m_cleanModalLayer = layer; }
    pk::Sprite* getBroomSprite() const { return m_broomSprite.get(); }
    void setBroomSprite(pk::Sprite* sprite) { m_broomSprite = sprite; }
    pk::Sprite* getGokiSprite() const { return m_gokiSprite.get(); }
    void setGokiSprite(pk::Sprite* sprite) { m_gokiSprite = sprite; }
    pk::Sprite* getFlies() const { return m_flies.get(); }
    void setFlies(pk::Sprite* sprite) { m_flies = sprite; }
    pk::Sprite* getDiseaseBow() const { return m_diseaseBow.get(); }
    void setDiseaseBow(pk::Sprite* sprite) { m_diseaseBow = sprite; }
    int getScrubCount() const { return m_scrubCount; }
    void setScrubCount(int count) { m_scrubCount = count; }
    bool isScrubbed() const { return m_scrubbed; }

    // The dirt step and the trash step of the care rules.
    void bathManager(float dt = 0);
    void trashManager(float dt = 0);
    void placeTrash(const std::vector<TrashPiece>& pieces);
    void showFlies();
    void showDiseaseMarker();
    void addCockroach();
    void removeCockroach();

    // The clean button: opens the clean menu, or closes it when it is open.
    void openCleanMenu();
    // Closes the menu and takes the broom away.
    void closeCleanMenu();
    void broomButtonAction(pk::Ref* sender);
    void bathButtonAction(pk::Ref* sender);

    void startSweeping(pk::Touch* touch);
    void sweep(pk::Touch* touch);
    // A touch has ended: the broom goes, and a room swept clean ends the cleaning.
    void touchEnded();
    void completeCleaning();
    // The broom's sound, every 0.4 s while sweeping.
    void Sound(float dt = 0);
    void stopBroomSound();

    void bathActionCenter();
    // One scrub, or the end of the bath once no scrub is left.
    void bathAction();
    // A scrub a moment from now, for a finger moving over Grumbo.
    void scrubLater();
    void bathAlert(float dt = 0);
    void bathEndAction();
    // The sponge of the bath: it bobs over Grumbo until the finger takes it, then stays under the
    // finger; it goes when the bath ends.
    void spongeAt(const pk::Point& at);
    pk::Sprite* getSponge() const { return m_sponge.get(); }

    // The shows that end a cleaning and a bath.
    void cleaningBranch();
    void bathBranch();
    void removekira();
    void thanksSpeak();

private:
    // Leaves `mode` and gives the care gain of `action` with its show; false when the store
    // refused it (nothing is shown).
    bool endCareShow(RoomMode mode, CareAction action, bool sparkle);
    void showCareGain(const CareGain& gain);
    void showRefusal();
    void removeBroom();
    void showSponge();
    void removeSponge();
    pk::Layer& room();

    Room& m_room;
    int m_scrubCount = 0;
    bool m_scrubbed = false;
    bool m_refused = false; // the last cleaning or bath was not stored
    pk::RefPtr<pk::Layer> m_cleanModalLayer;
    pk::RefPtr<pk::Sprite> m_broomSprite;
    pk::RefPtr<pk::Sprite> m_gokiSprite;
    pk::RefPtr<pk::Sprite> m_flies;
    pk::RefPtr<pk::Sprite> m_diseaseBow;
    pk::RefPtr<pk::Sprite> m_sponge;
};
