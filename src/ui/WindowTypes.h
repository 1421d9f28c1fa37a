#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
}

namespace game {

// The layer canvas a window lives on; `unknown` has no canvas.
enum class ECanvasLayer : int { Main = 0, SubWindow = 1, Popup = 2, MessageBox = 3, Common = 4, Guide = 5, unknown = 6 };

// Keys of the pop-up queues.
enum class PopListType : int { songlistWnd = 0, getDiamondWnd = 1, settlementWnd = 2 };

// Option bits of a window. Addition and subtraction return a new style; the left operand
// never changes, so windows replace their style with the result.
class WindowStyle {
public:
    static constexpr int32_t KeepOriginal = 1;
    static constexpr int32_t ShowResources = 2;
    static constexpr int32_t Background = 4;
    static constexpr int32_t Return = 8;
    static constexpr int32_t MainMenu = 16;
    static constexpr int32_t CullingMask = 32;
    static constexpr int32_t HideResources = 64;
    static constexpr int32_t InRootLayer = 128;
    static constexpr int32_t BackgroundBlur = 256;
    static constexpr int32_t HideProfile = 512;
    static constexpr int32_t IgnoreBlur = 1024;

    constexpr WindowStyle() = default;
    constexpr explicit WindowStyle(int32_t initial) : option(initial) {}

    // Any of the given bits is set.
    constexpr bool Contains(int32_t bits) const { return (bits & option) != 0; }
    constexpr bool IsEmpty() const { return option == 0; }
    constexpr void Clear() { option = 0; }

    friend constexpr WindowStyle operator+(WindowStyle style, int32_t bits) { return WindowStyle(style.option | bits); }
    // Also clears bits 28 and above, as the option mask has always done.
    friend constexpr WindowStyle operator-(WindowStyle style, int32_t bits) {
        return WindowStyle(style.option & (0x0FFFFFFF - bits));
    }
    friend constexpr bool operator==(WindowStyle, WindowStyle) = default;

    int32_t option = 0;
};

struct UIConst {
    static constexpr float UI_Fade_Time = 1.0f;
    // Windows a pop-up queue keeps ready.
    static constexpr int MaxPopWndCount = 2;
};

// What the window manager and other windows see of any window.
class IWindow : public std::enable_shared_from_this<IWindow> {
public:
    virtual ~IWindow() = default;

    virtual engine::GameObject* WndObject() const = 0;
    virtual std::string PrefabName() const = 0;
    virtual bool Visible() const = 0;
    virtual bool CanBeActiveWindow() const = 0;
    virtual bool CloseByClickBackground() const = 0;
    virtual WindowStyle WinStyle() const = 0;
    virtual ECanvasLayer CanvasLayer() const = 0;
    virtual engine::ui::Canvas* OwnCanvas() const = 0;
    virtual int PopWndPriority() const = 0;
    virtual bool IsCutOff() const = 0;
    // False when the window could not be built (the reason is logged).
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Active() = 0;
    virtual void Deactive() = 0;

    // The concrete window class: registration keeps one window per class.
    virtual std::type_index WindowType() const = 0;
    // The plain class name, without namespace.
    virtual std::string WindowClassName() const = 0;
};

using WindowPtr = std::shared_ptr<IWindow>;

}  // namespace game
