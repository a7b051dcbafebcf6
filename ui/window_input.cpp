/*
 * Routes a window's platform input: dispatch_input sorts each event by kind and updates pointer
 * position, modifiers, the pressed button, an outside file drag and pressed ids, then passes mouse
 * events to the frame's mouse listeners in two passes. Key presses go to dispatch_keystroke, which
 * gathers key contexts along the focus path, asks the app's keymap for a binding and otherwise
 * types plain characters into the input handler; a matched action goes through dispatch_action,
 * which walks the path's action listeners in the same capture-then-bubble order. Any listener
 * stops either walk by clearing m_propagate. After each pointer change, update_hover recomputes
 * hovered ids, the cursor and the tooltip timer.
 */
#include "ui/action.hpp"
#include "ui/app.hpp"
#include "ui/input_handler.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"
#include "ui/window_state.hpp"

#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavlo::ui {

// Runs inside app.update and returns what dispatch_keystroke returns for a key press, and true for
// every other kind of event.
bool Window::dispatch_input(const PlatformInput& input, App& app) {
    return app.update([&](App&) -> bool {
        if (auto* key = std::get_if<KeyDownEvent>(&input))
            return dispatch_keystroke(key->keystroke, app);
        if (std::holds_alternative<MouseExitEvent>(input)) {
            // Nothing is under a pointer that has gone: hover looks, the cursor and the tooltip go too.
            // A press keeps its state: its release still comes to this window.
            m_pointer_seen = false;
            update_hover(app);
            return true;
        }
        // Any event other than an exit means the pointer is over the window again.
        m_pointer_seen = true;
        // Entered keeps the dragged paths and Pending only moves them. Submit delivers the kept
        // paths at the drop position, taking the submit's own paths when it carries any. Exited
        // forgets the drag. A Pending or Submit with no earlier Entered does nothing.
        if (auto* drop = std::get_if<FileDropEvent>(&input)) {
            m_mouse_position = drop->position;
            auto& drag = m_state->external_drag;
            switch (drop->kind) {
            case FileDropEvent::Kind::Entered:
                drag = ExternalPaths{drop->paths, drop->position};
                break;
            case FileDropEvent::Kind::Pending:
                if (drag)
                    drag->position = drop->position;
                break;
            case FileDropEvent::Kind::Submit:
                if (drag) {
                    ExternalPaths paths = *drag;
                    if (!drop->paths.empty())
                        paths.paths = drop->paths;
                    paths.position = drop->position;
                    // Cleared before delivery, so the listener and the hover update that follows
                    // see no drag in progress; update_hover holds back tooltips while one is set.
                    drag.reset();
                    dispatch_drop(paths, app);
                }
                break;
            case FileDropEvent::Kind::Exited:
                drag.reset();
                break;
            }
            refresh();
            update_hover(app);
            return true;
        }
        if (auto* move = std::get_if<MouseMoveEvent>(&input)) {
            // The dismissed tooltip stays away while a button is held or the reported position is
            // unchanged; only a free move to another point lets it come back.
            if (!m_pressed_button && move->position != m_mouse_position)
                m_state->tooltip_dismissed.clear();
            m_mouse_position = move->position;
            m_modifiers = move->modifiers;
            dispatch_mouse(input, app);
            update_hover(app);
        } else if (auto* down = std::get_if<MouseDownEvent>(&input)) {
            m_mouse_position = down->position;
            m_modifiers = down->modifiers;
            m_pressed_button = down->button;
            m_state->mouse_down = *down;
            // The press dismisses the tooltip of the region under the pointer, so update_hover
            // below starts no timer for it until the pointer leaves that region.
            if (const TooltipRegion* region = tooltip_region())
                m_state->tooltip_dismissed = region->global_id;
            // Ids of the hitboxes under the pointer at the press, empty ids skipped; a repaint is
            // needed only when an id styled for the pressed look enters or leaves the set.
            std::set<std::string> pressed;
            for (const auto& [hitbox, id] : m_frame.hitboxes)
                if (!id.empty() && is_hovered(hitbox))
                    pressed.insert(id);
            if (look_changes(m_pressed_ids, pressed, m_frame.active_styled))
                refresh();
            m_pressed_ids = std::move(pressed);
            update_hover(app);
            // Focus moves before the listeners run, so a listener handling this press already sees
            // the new focus.
            focus_pressed_target();
            dispatch_mouse(input, app);
        } else if (auto* up = std::get_if<MouseUpEvent>(&input)) {
            m_mouse_position = up->position;
            m_modifiers = up->modifiers;
            // Listeners run before the button and pressed ids are cleared, so they still see the
            // press during its release.
            dispatch_mouse(input, app);
            m_pressed_button.reset();
            if (look_changes(m_pressed_ids, {}, m_frame.active_styled))
                refresh();
            m_pressed_ids.clear();
            m_state->mouse_down.reset();
            update_hover(app);
        } else if (auto* wheel = std::get_if<ScrollWheelEvent>(&input)) {
            m_mouse_position = wheel->position;
            m_modifiers = wheel->modifiers;
            dispatch_mouse(input, app);
        }
        return true;
    });
}

void Window::dispatch_mouse(const PlatformInput& input, App& app) {
    // A copy: a listener may cause a new frame, which replaces the registered listeners.
    auto listeners = m_frame.mouse_listeners;
    // Reset on each dispatch so that a stop from an earlier event does not carry over.
    m_propagate = true;
    for (auto& l : listeners) {
        // With listeners A, B, C the calls are A, B, C in capture and then C, B, A in bubble; a
        // stop during B's capture skips C and every bubble call.
        l(input, DispatchPhase::Capture, *this, app);
        if (!m_propagate)
            return;
    }
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        (*it)(input, DispatchPhase::Bubble, *this, app);
        if (!m_propagate)
            return;
    }
}

// True only if some id that is in styled enters or leaves the set. With before {a} and after {b},
// styled {c} gives false, while styled {b} gives true.
bool Window::look_changes(const std::set<std::string>& before, const std::set<std::string>& after,
                          const std::set<std::string>& styled) {
    for (const std::string& id : before)
        if (!after.contains(id) && styled.contains(id))
            return true;
    for (const std::string& id : after)
        if (!before.contains(id) && styled.contains(id))
            return true;
    return false;
}

void Window::dispatch_drop(const ExternalPaths& paths, App& app) {
    auto listeners = m_frame.drop_listeners;
    // The innermost element under the pointer that accepts drops takes them.
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (is_hovered(it->first)) {
            // Only the last registered hovered listener gets the paths; when none is hovered the
            // drop goes nowhere.
            it->second(paths, *this, app);
            return;
        }
}

void Window::update_hover(App& app) {
    std::set<std::string> hovered;
    for (const auto& [hitbox, id] : m_frame.hitboxes)
        if (!id.empty() && is_hovered(hitbox))
            hovered.insert(id);
    // The set is replaced only when it changes, and a repaint follows only when a hover-styled id
    // is affected.
    if (hovered != m_hovered_ids) {
        if (look_changes(m_hovered_ids, hovered, m_frame.hover_styled))
            refresh();
        m_hovered_ids = std::move(hovered);
    }

    // The last registered hovered cursor region wins, Arrow when none is hovered; the platform is
    // told only on a change.
    CursorStyle cursor = CursorStyle::Arrow;
    for (auto it = m_frame.cursors.rbegin(); it != m_frame.cursors.rend(); ++it)
        if (is_hovered(it->first)) {
            cursor = it->second;
            break;
        }
    if (cursor != m_cursor) {
        m_cursor = cursor;
        m_platform->set_cursor(cursor);
    }

    const TooltipRegion* region = tooltip_region();
    std::string id = region ? region->global_id : std::string();
    State& state = *m_state;
    // While the pointer stays over the region whose tooltip a press dismissed, id counts as empty;
    // over any other region or none, the dismissal is forgotten. With "a" dismissed: over "a" id
    // becomes empty, over "b" the dismissal clears and id stays "b".
    if (id != state.tooltip_dismissed)
        state.tooltip_dismissed.clear();
    else
        id.clear();
    // An unchanged pending id means its timer is already running or its tooltip is already shown.
    if (id == state.tooltip_pending)
        return;
    state.tooltip_pending = id;
    // Any change cancels the old timer and hides a shown tooltip.
    state.tooltip_timer.cancel();
    if (state.tooltip) {
        state.tooltip.reset();
        refresh();
    }
    // tooltip_pending already holds id, so a later call with the same id returns above; a region
    // skipped here shows no tooltip until the pointer leaves it and comes back.
    if (id.empty() || m_pressed_button || state.external_drag)
        return;
    state.tooltip_timer = app.run_after(tooltip_delay, [this, id](App& app) {
        // Stale when the pointer has moved on to another region since the timer was started.
        if (m_state->tooltip_pending != id)
            return;
        // Built from the last frame: what the element shows may have changed during the delay.
        const TooltipRegion* region = tooltip_region();
        if (!region || region->global_id != id)
            return;
        TooltipBuilder builder = region->builder;
        // Placed at the pointer's position when the delay ends, not where it was when the timer
        // started.
        m_state->tooltip = State::ActiveTooltip{id, builder(*this, app), m_mouse_position};
        refresh();
    });
}

bool Window::dispatch_keystroke(const Keystroke& keystroke, App& app) {
    return app.update([&](App&) -> bool {
        // Contexts are gathered in path order, root first and the focused node last.
        std::vector<size_t> path = focus_path();
        std::vector<std::string> contexts;
        for (size_t n : path)
            if (m_frame.dispatch_nodes[n].key_context)
                contexts.push_back(*m_frame.dispatch_nodes[n].key_context);
        if (const KeyBinding* binding = app.keymap().match(keystroke, contexts)) {
            // A match ends handling and returns true even when no listener takes the action.
            auto action = binding->action->clone();
            dispatch_action(*action, app);
            return true;
        }
        // An unbound key that yields a character, with neither control nor alt held, is typed into
        // the input handler with no explicit range; without a handler the key counts as unhandled.
        if (keystroke.key_char && !keystroke.modifiers.control && !keystroke.modifiers.alt) {
            if (InputHandler* handler = input_handler()) {
                handler->replace_text_in_range(std::nullopt, *keystroke.key_char, *this, app);
                return true;
            }
        }
        return false;
    });
}

void Window::dispatch_action(const Action& action, App& app) {
    app.update([&](App&) {
        std::vector<size_t> path = focus_path();
        // Copied per node: a listener may cause a new frame.
        std::vector<std::vector<ActionListener>> listeners(path.size());
        // Only listeners registered for this action's type are kept.
        for (size_t k = 0; k < path.size(); ++k)
            for (auto& [type, l] : m_frame.dispatch_nodes[path[k]].action_listeners)
                if (type == action.type())
                    listeners[k].push_back(l);
        m_propagate = true;
        // Capture runs from the root to the focused node, and bubble runs back from the focused
        // node to the root.
        for (size_t k = 0; k < path.size(); ++k)
            for (auto& l : listeners[k]) {
                l(action, DispatchPhase::Capture, *this, app);
                if (!m_propagate)
                    return;
            }
        // Counts down from path.size() - 1 to 0; an empty path runs no iterations.
        for (size_t k = path.size(); k-- > 0;)
            for (auto& l : listeners[k]) {
                l(action, DispatchPhase::Bubble, *this, app);
                if (!m_propagate)
                    return;
            }
    });
}

} // namespace tavlo::ui
