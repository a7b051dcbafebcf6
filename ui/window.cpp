/*
 * Implements the window's frame cycle and the calls that elements make while a frame is built.
 * draw clears the per-frame stacks, renders the root view, lays it out against the viewport,
 * prepaints it and paints it into m_next. It then moves m_next into m_frame and the new element
 * states into m_states, so input dispatch between frames sees only the finished frame. The paint
 * calls stamp each primitive with the innermost content mask, and all but paths are dropped when
 * they lie wholly outside it.
 */
#include "ui/window.hpp"

#include "ui/app.hpp"
#include "ui/input_handler.hpp"
#include "ui/platform.hpp"
#include "ui/window_state.hpp"

#include <cmath>
#include <utility>

namespace tavlo::ui {

Window::Window(App& app, std::unique_ptr<PlatformWindow> platform_window, const WindowOptions& options)
    : m_app(app)
    , m_platform(std::move(platform_window))
    , m_state(std::make_unique<State>())
    , m_text_system(app.text_system()) {
    set_window_title(options.title);
    m_platform->request_frame();
}

Window::~Window() = default;

void Window::set_root(AnyView root) {
    m_state->root = std::move(root);
}

Size Window::viewport_size() const {
    return m_platform->content_size();
}

bool Window::is_dark_appearance() const {
    return m_platform->is_dark_appearance();
}

bool Window::is_external_drag_active() const {
    return m_state->external_drag.has_value();
}

const std::optional<MouseDownEvent>& Window::mouse_down() const {
    return m_state->mouse_down;
}

void Window::set_window_title(std::string_view title) {
    m_title = std::string(title);
    m_platform->set_title(title);
}

void Window::refresh() {
    // A change made while the frame is drawn shows in the next one.
    if (m_drawing) {
        m_refresh_after_draw = true;
        return;
    }
    // m_dirty stays set until the draw ends, so repeated refreshes request one frame.
    if (m_dirty)
        return;
    m_dirty = true;
    m_platform->request_frame();
}

void Window::prepare_first_frame() {
    if (m_frame_count == 0)
        m_platform->prepare_first_frame();
}

void Window::draw(App& app) {
    app.update([&](App&) {
        m_drawing = true;
        m_next = Frame{};
        m_layout.clear();
        m_text_styles.clear();
        m_ids.clear();
        m_masks.clear();
        m_offsets.clear();
        m_dispatch_stack.clear();
        m_element_depth = 0;
        m_next_states.clear();
        // Without a root the frame is still swapped in, and an empty scene is presented.
        if (m_state->root) {
            AnyElement root = m_state->root->render(*this, app);
            LayoutId id = root.request_layout(*this, app);
            m_layout.compute_layout(id, viewport_size());
            root.prepaint(*this, app);
            // The window's own node: where keys go while nothing in the window is focused.
            begin_dispatch_node(std::nullopt, 0);
            root.paint(*this, app);
            end_dispatch_node();
            paint_tooltip(app);
        }
        // Element states this frame did not ask for are dropped here, since only m_next_states
        // carries over.
        m_frame = std::move(m_next);
        m_next = Frame{};
        m_states = std::move(m_next_states);
        m_next_states.clear();
        m_text_system.finish_frame();
        ++m_frame_count;
        m_drawing = false;
        m_dirty = false;
        // A refresh deferred during drawing runs after m_dirty was cleared, so it does request
        // another frame.
        if (std::exchange(m_refresh_after_draw, false))
            refresh();
        update_hover(app);
        m_platform->present(m_frame.scene);
    });
}

bool Window::should_close(App& app) {
    return !m_should_close || m_should_close(*this, app);
}

std::optional<Bounds> Window::painted_bounds(std::string_view selector) const {
    auto it = m_frame.painted_bounds.find(selector);
    if (it == m_frame.painted_bounds.end())
        return std::nullopt;
    return it->second;
}

Bounds Window::layout_bounds(LayoutId id) const {
    Bounds b = m_layout.bounds(id);
    b.origin = b.origin + element_offset();
    return b;
}

TextStyle Window::text_style() const {
    TextStyle style;
    for (const auto& r : m_text_styles)
        style.refine(r);
    return style;
}

float Window::line_height() const {
    return std::round(text_style().line_height_px());
}

void Window::push_id(std::string_view id) {
    // Pushing "list" and then "row" gives "list/row".
    std::string global = m_ids.empty() ? std::string(id) : m_ids.back() + "/" + std::string(id);
    m_ids.push_back(std::move(global));
}

void Window::pop_id() {
    m_ids.pop_back();
}

Bounds Window::content_mask() const {
    if (!m_masks.empty())
        return m_masks.back();
    return {{0, 0}, viewport_size()};
}

void Window::paint_quad(Quad quad) {
    quad.mask = content_mask();
    if (!quad.bounds.intersects(quad.mask))
        return;
    m_next.scene.primitives.push_back(std::move(quad));
}

void Window::paint_text(TextPrimitive text) {
    text.mask = content_mask();
    const LineLayout& l = *text.layout;
    // Text is culled by its line box, which runs from ascent above the origin to descent below it
    // and is as wide as the layout.
    Bounds extent{{text.origin.x, text.origin.y - l.ascent}, {l.width, l.ascent + l.descent}};
    if (!extent.intersects(text.mask))
        return;
    m_next.scene.primitives.push_back(std::move(text));
}

void Window::paint_path(StrokedPath path) {
    path.mask = content_mask();
    m_next.scene.primitives.push_back(std::move(path));
}

void Window::paint_svg(Bounds bounds, std::string asset, Rgba color) {
    Bounds mask = content_mask();
    if (!bounds.intersects(mask))
        return;
    m_next.scene.primitives.push_back(MonochromeSprite{bounds, mask, std::move(asset), color});
}

void Window::paint_image(Bounds bounds, std::string asset) {
    Bounds mask = content_mask();
    if (!bounds.intersects(mask))
        return;
    m_next.scene.primitives.push_back(ImageSprite{bounds, mask, std::move(asset)});
}

void Window::on_mouse_event(MouseListener listener) {
    m_next.mouse_listeners.push_back(std::move(listener));
}

Hitbox Window::insert_hitbox(Bounds bounds, const std::string& global_id) {
    // Ids start at 1 in insertion order; the bounds are cut to the mask so clipped parts are never
    // hit.
    Hitbox hitbox{static_cast<std::uint32_t>(m_next.hitboxes.size() + 1), bounds.intersect(content_mask())};
    m_next.hitboxes.push_back({hitbox, global_id});
    return hitbox;
}

void Window::begin_dispatch_node(std::optional<std::string> key_context, FocusId focus) {
    DispatchNode node;
    if (!m_dispatch_stack.empty())
        node.parent = m_dispatch_stack.back();
    node.key_context = std::move(key_context);
    node.focus = focus;
    // True for a node the root element opens directly under the window's own node: depth 1, with
    // one node on the stack.
    node.of_root_element = m_element_depth == 1 && m_dispatch_stack.size() == 1;
    m_next.dispatch_nodes.push_back(std::move(node));
    // Nodes refer to their parent by index into dispatch_nodes, so the stack holds indices.
    m_dispatch_stack.push_back(m_next.dispatch_nodes.size() - 1);
}

void Window::end_dispatch_node() {
    m_dispatch_stack.pop_back();
}

void Window::on_action(std::type_index type, ActionListener listener) {
    // Listeners attach to the innermost open node, so a node must be open; during paint the
    // window's own node always is.
    m_next.dispatch_nodes[m_dispatch_stack.back()].action_listeners.push_back({type, std::move(listener)});
}

void Window::handle_input(const FocusHandle& handle, std::unique_ptr<InputHandler> handler) {
    if (!handle.is_focused(*this))
        return;
    m_next.input_handler = std::move(handler);
    m_next.input_focus = handle.id();
}

} // namespace tavlo::ui
