#pragma once

#include <functional>

// What the platform's renderer triggers when it creates its drawing surface. The first surface
// creates the application; a later one (the drawing context was lost and made again) only
// reloads the drawing state and tells the engine the app came back.
class NativeEntry {
public:
    // Creates the application for a w x h surface and starts its run loop.
    using CreateApp = std::function<void(int width, int height)>;
    // Reloads drawing state, shaders and textures and sets the drawing defaults again.
    using ReloadSurface = std::function<void()>;

    // Posted through the notification centre when the surface is made again.
    static constexpr const char* kComeToForeground = "event_come_to_foreground";

    static NativeEntry* shared();

    // The application registers itself here before the renderer starts.
    void setAppFactory(CreateApp create, ReloadSurface reload);
    void surfaceCreated(int width, int height);
    bool hasView() const { return m_hasView; }

private:
    CreateApp m_create;
    ReloadSurface m_reload;
    bool m_hasView = false;
};
