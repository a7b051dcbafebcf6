/*
 * Implements a scrolled list whose rows all share one height, measured by laying out the first row
 * it builds. request_layout records the list's global id. prepaint uses that id to fetch the
 * ListState kept across frames, and paint's wheel listener reaches the same state later through
 * last_frame_state. prepaint clamps the stored offset, builds only the rows that meet the view
 * through the render callback and lays each out at its scrolled position. paint registers the
 * wheel listener and paints those rows inside the list's clip.
 */
#include "ui/uniform_list.hpp"

#include "ui/input.hpp"
#include "ui/window.hpp"

#include <algorithm>
#include <cmath>

namespace tavlo::ui {

namespace {

// Kept per list between frames under its global id; row_height and max_offset let the wheel
// listener scroll and clamp without a new layout.
struct ListState {
    float offset = 0;     // pixels scrolled from the top
    float row_height = 0; // of the last frame; 0 before the first
    float max_offset = 0;
};

} // namespace

LayoutId UniformList::request_layout(Window& window, App&) {
    window.push_id(m_id);
    m_global_id = window.global_id();
    window.pop_id();
    return window.request_layout(m_style, {});
}

void UniformList::prepaint(Bounds bounds, Window& window, App& app) {
    window.push_id(m_id);
    m_hitbox = window.insert_hitbox(bounds, m_global_id);
    auto& state = window.element_state<ListState>(m_global_id);
    m_items.clear();
    if (m_count == 0) {
        state.offset = 0;
        window.pop_id();
        return;
    }
    // Each row is laid out in a slot as wide as the list (and, once known, as high as a row).
    auto lay_out = [&](AnyElement& item, float width, std::optional<float> height, Point at) {
        LayoutId id = item.request_layout(window, app);
        Style slot;
        slot.size.width = Length::px(width);
        if (height)
            slot.size.height = Length::px(*height);
        LayoutId ids[] = {id};
        LayoutId slot_id = window.request_layout(slot, ids);
        window.layout_engine().compute_layout(slot_id, {width, height.value_or(bounds.size.height)}, at);
        return id;
    };

    // The first row is guessed from last frame's row height: an offset of 130 with rows of 20
    // gives row 6.
    size_t first = 0;
    if (state.row_height > 0) {
        float max_offset =
            std::max(0.0f, state.row_height * static_cast<float>(m_count) - bounds.size.height);
        state.offset = std::clamp(state.offset, 0.0f, max_offset);
        first = std::min(m_count - 1, static_cast<size_t>(state.offset / state.row_height));
    } else {
        state.offset = 0;
    }
    // The first row built gives the height of all.
    m_items = m_render(first, first + 1, window, app);
    if (m_items.empty()) {
        window.pop_id();
        return;
    }
    LayoutId first_id = lay_out(m_items[0], bounds.size.width, std::nullopt, bounds.origin);
    float row_h = window.layout_engine().bounds(first_id).size.height;
    if (row_h <= 0) {
        window.pop_id();
        return;
    }
    if (row_h != state.row_height && state.row_height > 0)
        first = std::min(m_count - 1, static_cast<size_t>(state.offset / row_h));
    state.row_height = row_h;
    // Saved for the wheel listener: 100 rows of 20 in a 300-high list give 2000 - 300 = 1700.
    state.max_offset = std::max(0.0f, row_h * static_cast<float>(m_count) - bounds.size.height);
    state.offset = std::clamp(state.offset, 0.0f, state.max_offset);
    size_t visible_first = static_cast<size_t>(state.offset / row_h);
    // Clamping with the measured height can move the first visible row; the single row built is
    // then rebuilt so that the row measured is the row shown.
    if (visible_first != first) {
        first = visible_first;
        m_items = m_render(first, first + 1, window, app);
    }
    // One past the row at the bottom edge: offset 130, height 300 and rows of 20 give ceil(430 /
    // 20) = 22, so rows 6 to 21 are built, and at least one row always is.
    size_t last =
        std::min(m_count, static_cast<size_t>(std::ceil((state.offset + bounds.size.height) / row_h)));
    last = std::max(last, first + 1);
    auto rest = m_render(first + 1, last, window, app);
    for (auto& r : rest)
        m_items.push_back(std::move(r));

    window.push_content_mask(bounds);
    for (size_t k = 0; k < m_items.size(); ++k) {
        // Row first + k sits at its index times the row height, moved up by the offset, so a
        // partly scrolled first row starts above the list's top edge.
        Point at{bounds.origin.x, bounds.origin.y + row_h * static_cast<float>(first + k) - state.offset};
        // Laid out without the scroll offsets of enclosing elements: those apply in layout_bounds.
        at = at - window.element_offset();
        lay_out(m_items[k], bounds.size.width, row_h, at);
        m_items[k].prepaint(window, app);
    }
    window.pop_content_mask();
    window.pop_id();
}

void UniformList::paint(Bounds bounds, Window& window, App& app) {
    window.push_id(m_id);
    if (m_hitbox) {
        Hitbox hitbox = *m_hitbox;
        window.on_mouse_event(
            [hitbox, id = m_global_id](const PlatformInput& e, DispatchPhase phase, Window& w, App&) {
                auto* wheel = std::get_if<ScrollWheelEvent>(&e);
                if (!wheel || phase != DispatchPhase::Bubble || !w.is_hovered(hitbox))
                    return;
                auto* state = w.last_frame_state<ListState>(id);
                if (!state)
                    return;
                // The listener runs between frames, so it reads the state of the frame just drawn.
                // The delta is turned into pixels with the row height, or with the window's line
                // height before any row was measured.
                Point d = wheel->delta.pixels(state->row_height > 0 ? state->row_height : w.line_height());
                state->offset = std::clamp(state->offset - d.y, 0.0f, state->max_offset);
                w.refresh();
            });
    }
    window.push_content_mask(bounds);
    for (auto& item : m_items)
        item.paint(window, app);
    window.pop_content_mask();
    window.pop_id();
}

} // namespace tavlo::ui
