// The shared library is the game's folders linked whole; the JNI entry points live in bridge/.
