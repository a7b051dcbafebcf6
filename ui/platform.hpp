#pragma once

#include "sys/expected.hpp"
#include "ui/clipboard.hpp"
#include "ui/duration.hpp"
#include "ui/geometry.hpp"
#include "ui/scene.hpp"
#include "ui/style.hpp"
#include "ui/text_system.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

// Runs work on the UI thread: as soon as possible, or once a delay has passed on the dispatcher's clock.
class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    virtual void dispatch(std::function<void()> work) = 0;
    virtual void dispatch_after(Duration delay, std::function<void()> work) = 0;
    virtual Duration now() const = 0;
};

// Where the framework gets icons and images: bytes by path.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The bytes of the asset at exactly this path, or none.
    virtual std::optional<std::span<const std::uint8_t>> load(std::string_view path) const = 0;
    // The paths that begin with the prefix.
    virtual std::vector<std::string> list(std::string_view prefix) const = 0;
};

// What an open dialog asks for.
struct PathPromptOptions {
    bool files = true;
    bool directories = false;
    bool multiple = false;
    std::string title;
};

// The dialog's answer: the chosen paths, or none when it was cancelled or failed.
using PathPromptAnswer = std::function<void(std::optional<std::vector<std::filesystem::path>> paths)>;

struct WindowOptions {
    std::optional<Bounds> bounds; // the platform's choice when absent
    std::string title;
    std::string app_id;
    std::optional<Size> min_size;
};

// A window of the platform, seen from the framework.
class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;
    virtual Size content_size() const = 0;
    virtual float scale_factor() const = 0;
    virtual bool is_dark_appearance() const = 0;
    virtual void set_title(std::string_view title) = 0;
    virtual void set_cursor(CursorStyle cursor) = 0;
    // The window has something new to show: the platform calls Window::draw when it suits it.
    virtual void request_frame() = 0;
    virtual void present(const Scene& scene) = 0;
    // Called while the content of the first frame is not known yet: the platform may do now what
    // showing any first frame will need (memory for the window's pixels, decoded images), so that the
    // frame itself does not wait for it. Shows nothing.
    virtual void prepare_first_frame() {}
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual Dispatcher& dispatcher() = 0;
    virtual std::shared_ptr<TextSystem> text_system() = 0;
    virtual sys::expected<std::unique_ptr<PlatformWindow>, std::string>
    open_window(const WindowOptions& options) = 0;
    virtual std::optional<Bounds> primary_display() const = 0;
    virtual std::optional<ClipboardItem> read_from_clipboard() = 0;
    virtual void write_to_clipboard(const ClipboardItem& item) = 0;
    // Opens the platform's dialog; the answer comes later, on the UI thread.
    virtual void prompt_for_paths(const PathPromptOptions& options, PathPromptAnswer answer) = 0;
    virtual void activate() = 0;
    virtual void quit() = 0;
};

} // namespace tavlo::ui
