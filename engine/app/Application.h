#pragma once

namespace pk {

enum class TargetPlatform { Linux, Android, Windows, MacOS, IOS };

// The game's application object derives from this. The host (the desktop app, a test or the
// Android glue) calls run() once, then enterBackground()/enterForeground() as the app is hidden
// and shown; the matching callbacks run once per change.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently constructed application, until it is destroyed.
    static Application* sharedApplication();

    // Sets the game up and runs its first scene; false when it cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Calls applicationDidFinishLaunching the first time; later calls do nothing. Returns 0 on
    // success, 1 when the launch failed.
    int run();
    bool isLaunched() const { return m_launched; }

    // Ignored before the launch and when already in that state.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    // Linux for the desktop build; a host or test may report another (e.g. to exercise the
    // Android-only paths).
    TargetPlatform targetPlatform() const { return m_platform; }
    void setTargetPlatform(TargetPlatform platform) { m_platform = platform; }

    // Seconds per frame the driver should aim for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;

private:
    bool m_launched = false;
    bool m_launchResult = false;
    bool m_inBackground = false;
    TargetPlatform m_platform = TargetPlatform::Linux;
};

} // namespace pk
