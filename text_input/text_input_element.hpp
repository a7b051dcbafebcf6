#pragma once

#include "text_input/text_input.hpp"
#include "ui/element.hpp"
#include "ui/scene.hpp"

#include <optional>

namespace tavlo::text_input {

// Lays out one line of the field, shapes it, and paints the selection, the text and the cursor; records
// where it painted in the field, and registers the input-method handler while the field is focused.
class TextInputElement : public ui::Element {
public:
    explicit TextInputElement(ui::Entity<TextInput> input)
        : m_input(std::move(input)) {}

    ui::LayoutId request_layout(ui::Window& window, ui::App& app) override;
    void prepaint(ui::Bounds bounds, ui::Window& window, ui::App& app) override;
    void paint(ui::Bounds bounds, ui::Window& window, ui::App& app) override;

private:
    ui::Entity<TextInput> m_input;
    ui::ShapedLine m_line;
    std::optional<ui::Quad> m_selection;
    std::optional<ui::Quad> m_cursor;
};

// The input method's view of a focused field, for one frame.
class TextInputHandler : public ui::InputHandler {
public:
    TextInputHandler(ui::Bounds bounds, ui::Entity<TextInput> input)
        : m_bounds(bounds)
        , m_input(std::move(input)) {}

    std::optional<ui::Utf16Selection> selected_text_range(bool ignore_disabled_input, ui::Window&,
                                                          ui::App& app) override;
    std::optional<ui::Utf16Range> marked_text_range(ui::Window&, ui::App& app) override;
    std::optional<std::string> text_for_range(ui::Utf16Range range, std::optional<ui::Utf16Range>& adjusted,
                                              ui::Window&, ui::App& app) override;
    void replace_text_in_range(std::optional<ui::Utf16Range> range, std::string_view text, ui::Window&,
                               ui::App& app) override;
    void replace_and_mark_text_in_range(std::optional<ui::Utf16Range> range, std::string_view text,
                                        std::optional<ui::Utf16Range> new_selected_range, ui::Window&,
                                        ui::App& app) override;
    void unmark_text(ui::Window&, ui::App& app) override;
    std::optional<ui::Bounds> bounds_for_range(ui::Utf16Range range, ui::Window&, ui::App& app) override;
    std::optional<size_t> character_index_for_point(ui::Point point, ui::Window&, ui::App& app) override;
    bool accepts_text_input(ui::Window&, ui::App&) override { return true; }

private:
    ui::Bounds m_bounds;
    ui::Entity<TextInput> m_input;
};

} // namespace tavlo::text_input
