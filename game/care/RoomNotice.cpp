/*
 * Posts a named notification with the room observing only for that one post, so its handler
 * neither lingers nor piles up from call to call.
 */
#include "game/care/RoomNotice.h"

#include "engine/io/NotificationCenter.h"
#include "engine/scene/Node.h"

void RoomNotice::post(pk::Node* room, const std::string& name, pk::Ref* object, const Handler& handler) {
    pk::NotificationCenter* centre = pk::NotificationCenter::sharedNotificationCenter();
    const bool observe = room && handler;
    if (observe) {
        centre->addObserver(room, handler, name);
    }
    centre->postNotification(name, object);
    if (observe) {
        centre->removeObserver(room, name);
    }
}
