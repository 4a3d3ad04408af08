#pragma once
// Forward declarations of the engine's classes, for headers that name them only by
// pointer or reference.

namespace engine {
class BezierCurve;
class Camera;
class Clock;
class CloneMap;
class Component;
struct Finger;
class GameObject;
class LineRenderer;
class MeshRenderer;
class Renderer;
class Transform;
struct Vector3;
}  // namespace engine

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Graphic;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class HorizontalScrollSnap;
class Image;
class InputField;
class LayoutElement;
class RawImage;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace engine::anim {
struct AnimationEvent;
class Animator;
class AnimatorController;
class ParticleSystem;
class SkeletonAnimation;
struct SkeletonEvent;
class SkeletonGraphic;
class TrackEntry;
}  // namespace engine::anim

namespace engine::assets {
class Asset;
class AssetBundle;
class AssetBundleCreateRequest;
class AssetBundleManifest;
struct AssetType;
class Font;
class Material;
class Prefab;
class Sprite;
class TextAsset;
class Texture2D;
}  // namespace engine::assets

namespace engine::audio {
class AudioClip;
class AudioSource;
}  // namespace engine::audio
