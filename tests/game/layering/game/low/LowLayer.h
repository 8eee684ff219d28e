/*
 * Declares a class whose single static method returns a scene pointer.
 */
#pragma once

class LowLayer {
public:
    static pk::Scene* scene();
};
