#pragma once

#include "engine/Forward.h"

#include <functional>
#include <string>

// How the room's modal layers tell the room an outcome: the room is added as an observer of the
// notification just for one post, then removed again.
class RoomNotice {
public:
    using Handler = std::function<void(pk::Ref*)>;

    // Without a room or a handler the notification is still posted, to whoever listens.
    static void post(pk::Node* room, const std::string& name, pk::Ref* object, const Handler& handler);
};
