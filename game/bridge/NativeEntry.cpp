/*
 * Decides whether a new drawing surface starts the application or only restores it, based on one
 * flag. setAppFactory has to run before the first surface, or that surface is ignored with an
 * error.
 */
#include "game/bridge/NativeEntry.h"

#include "engine/base/Log.h"
#include "engine/io/NotificationCenter.h"

NativeEntry* NativeEntry::shared() {
    static NativeEntry* entry = new NativeEntry();
    return entry;
}

void NativeEntry::setAppFactory(CreateApp create, ReloadSurface reload) {
    m_create = std::move(create);
    m_reload = std::move(reload);
}

void NativeEntry::surfaceCreated(int width, int height) {
    if (!m_hasView) {
        if (!m_create) {
            // Nothing to start yet; a later surface with a registered factory starts the app.
            pk::Log::error("surface created before the application registered");
            return;
        }
        // Set before m_create runs, so a surface arriving during that call takes the reload path
        // instead of creating a second application.
        m_hasView = true;
        m_create(width, height);
        return;
    }
    if (m_reload) {
        m_reload();
    }
    pk::NotificationCenter::sharedNotificationCenter()->postNotification(kComeToForeground);
}
