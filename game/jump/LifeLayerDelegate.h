#pragma once

// Told when the heart strip opens a dialog (true) and when that dialog is answered (false), so
// the screen holding the strip keeps its own buttons still meanwhile.
class LifeLayerDelegate {
public:
    virtual ~LifeLayerDelegate() = default;
    virtual void getPushStates(bool /*open*/) {}
};
