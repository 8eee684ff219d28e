#pragma once

namespace pk {
class FiniteTimeAction;
class Layer;
class Sprite;
} // namespace pk
class UserModel;
enum class RoomMode;

// What the room lends the parts it owns. A part knows the room only through this, never another
// part: what one part needs of another goes through the room.
class Room {
public:
    virtual ~Room() = default;

    // Parts add their nodes to the room's layer and schedule on it, so the order of the callbacks
    // is the room's own.
    virtual pk::Layer& layer() = 0;
    // The entry code the room was opened with.
    virtual int entry() const = 0;
    // The player's record as last read; reloadPlayer() reads it again.
    virtual UserModel& player() = 0;
    virtual void reloadPlayer() = 0;

    virtual pk::Sprite* grumbo() const = 0;
    // A random walk for the sprite above the button row, or null when it comes out as no move.
    virtual pk::FiniteTimeAction* walkFor(pk::Sprite* sprite) = 0;

    // What the room is doing; RoomModeRules says what that allows.
    virtual RoomMode mode() const = 0;

protected:
    Room() = default;
    Room(const Room&) = default;
    Room& operator=(const Room&) = default;
};
