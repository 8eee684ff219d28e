/*
 * Introduces the engine's class names as incomplete types and includes nothing, so headers can
 * refer to each other's classes without include cycles. Such a type is enough to declare a
 * pointer, a reference or a function signature. Creating an object, calling a member, deriving
 * from the class or holding it by value needs its full definition. Repeating a declaration is
 * harmless, so a header may still declare a single class itself.
 */
#pragma once

// Declarations of the engine's classes, for headers that name them only by pointer or reference.
// Include the class's own header where it is used.

namespace pk {

// engine/base
struct AffineTransform;
class Array;
class AutoreleasePool;
class Bool;
class Clock;
// Keep struct or class the same as in the definition; the language accepts a mismatch, but some
// compilers warn about it.
struct Color3B;
struct Color4B;
class Dictionary;
class Float;
class Integer;
class Log;
class MainQueue;
struct Point;
class Random;
struct Rect;
class Ref;
struct Size;
class String;
class Value;

// engine/scene
class Director;
class DrawNode;
class DrawPrimitives;
class Label;
class LabelAtlas;
class Layer;
class LayerColor;
class Node;
struct RenderState;
class RenderTexture;
class Scale9Sprite;
class Scene;
class Scheduler;
class Sprite;
class SpriteFrame;
class SpriteFrameCache;
class Texture2D;
class TextureCache;
class TransitionFade;
class TransitionPageTurn;
class TransitionScene;

// engine/action
class Action;
class ActionGroup;
class ActionInstant;
class ActionInterval;
// Nested types such as ActionManager::Entry can't be declared from here, as that needs the
// enclosing class's definition.
class ActionManager;
class Animate;
class Animation;
class CallFunc;
class CallFuncN;
class CallFuncND;
class CallFuncO;
class DelayTime;
class FadeIn;
class FadeOut;
class FadeTo;
// Inheritance isn't visible through these names: passing an ActionInterval pointer where a
// FiniteTimeAction pointer is expected compiles only once ActionInterval's header is included.
class FiniteTimeAction;
class FlipX;
class Hide;
class MoveBy;
class MoveTo;
class Place;
class RemoveSelf;
class Repeat;
class RepeatForever;
class RotateBy;
class RotateTo;
class ScaleBy;
class ScaleTo;
class Sequence;
class Show;
class Spawn;

// engine/input
struct Acceleration;
class Accelerometer;
class AccelerometerDelegate;
class Touch;
class TouchDelegate;
class TouchDispatcher;

// engine/ui
class EditBox;
class EditBoxDelegate;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemSprite;
class ScrollView;
class ScrollViewDelegate;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class Utf8;

// engine/render
class Canvas;
class Image;
struct ImageQuad;
class TextLayout;

// engine/io
class AudioBackend;
class AudioEngine;
struct AudioEvent;
class FileUtils;
class HttpClient;
class HttpRequest;
struct HttpResponse;
class HttpTransport;
class JsonReader;
class NotificationCenter;
class PackDownloader;
class PackDownloaderDelegate;
class PackUnpacker;
class PlistReader;
class PlistWriter;
class RecordingAudioBackend;
class UrlCoding;
class UrlRedaction;
class UserDefault;

// engine/app
class Application;
class FrameLoop;
class HeadlessRunner;
class NodeVerbs;
class Script;
class ScriptSession;
struct ScriptStep;
struct ScriptVerb;
class ScriptVerbs;
class TagPath;
class TextInput;

} // namespace pk
