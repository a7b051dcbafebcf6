#pragma once

#include "ui/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ui {

class App;
class Window;

// Offsets in UTF-16 code units, as the platforms' input methods count them.
struct Utf16Range {
    size_t start = 0;
    size_t end = 0;

    friend bool operator==(const Utf16Range&, const Utf16Range&) = default;
};

struct Utf16Selection {
    Utf16Range range;
    bool reversed = false; // the moving end is the start

    friend bool operator==(const Utf16Selection&, const Utf16Selection&) = default;
};

// The focused text element's side of typing and input-method composition. An element registers one for
// each frame in which it is focused; the platform hands it typed text and asks it about positions.
class InputHandler {
public:
    virtual ~InputHandler() = default;

    virtual std::optional<Utf16Selection> selected_text_range(bool ignore_disabled_input, Window& window,
                                                              App& app) = 0;
    virtual std::optional<Utf16Range> marked_text_range(Window& window, App& app) = 0;
    // The text of a range, widening `adjusted` to the range actually returned.
    virtual std::optional<std::string> text_for_range(Utf16Range range, std::optional<Utf16Range>& adjusted,
                                                      Window& window, App& app) = 0;
    virtual void replace_text_in_range(std::optional<Utf16Range> range, std::string_view text, Window& window,
                                       App& app) = 0;
    virtual void replace_and_mark_text_in_range(std::optional<Utf16Range> range, std::string_view text,
                                                std::optional<Utf16Range> new_selected_range, Window& window,
                                                App& app) = 0;
    virtual void unmark_text(Window& window, App& app) = 0;
    virtual std::optional<Bounds> bounds_for_range(Utf16Range range, Window& window, App& app) = 0;
    virtual std::optional<size_t> character_index_for_point(Point point, Window& window, App& app) = 0;
    virtual bool accepts_text_input(Window& window, App& app) = 0;
};

} // namespace tavlo::ui
