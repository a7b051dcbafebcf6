/*
 * Plays one script step. parse_step turns the text into a variant of step kinds, and StepPlayer
 * handles each kind against the shared HeadlessWindow. run_step then settles the window after
 * every step that played without error, so the next step and any dump see the frame it produced.
 */
#include "headless/run_step.hpp"

#include "headless/dump.hpp"
#include "headless/labels.hpp"
#include "headless/pointer.hpp"
#include "headless/simulated_input.hpp"
#include "headless/syntax/step.hpp"
#include "sys/fs.hpp"
#include "sys/utf8.hpp"
#include "theme/dark_theme.hpp"

#include <cerrno>
#include <fmt/format.h>

namespace tavlo::headless {

namespace {

using Result = sys::expected<void, std::string>;

// Only a CR directly followed by LF is dropped: CR LF becomes LF, while a lone or trailing CR
// stays.
std::string without_crlf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out.push_back(text[i]);
    return out;
}

struct StepPlayer {
    HeadlessWindow& w;

    Result operator()(const PointerStep& step) const {
        switch (step.kind) {
        case PointerStep::Kind::Click:
            simulate_click(w, step.x, step.y, ui::MouseButton::Left, 1);
            break;
        case PointerStep::Kind::DoubleClick:
            simulate_click(w, step.x, step.y, ui::MouseButton::Left, 2);
            break;
        case PointerStep::Kind::RightClick:
            simulate_click(w, step.x, step.y, ui::MouseButton::Right, 1);
            break;
        case PointerStep::Kind::Hover:
            simulate_hover(w, step.x, step.y);
            break;
        }
        return {};
    }

    Result operator()(const LabelStep& step) const {
        // find_label refreshes first, so the lookup uses a frame that reflects earlier steps; its
        // message becomes the step's error.
        auto centre = find_label(w, step.label);
        if (!centre)
            return sys::unexpected(std::move(centre.error()));
        if (step.click)
            simulate_click(w, centre->x, centre->y, ui::MouseButton::Left, 1);
        else
            simulate_hover(w, centre->x, centre->y);
        return {};
    }

    Result operator()(const KeysStep& step) const {
        // Inputs go in order, and the first failure stops the step, leaving the earlier ones
        // applied.
        for (const SimulatedInput& input : step.inputs)
            if (auto sent = simulate_input(w, input); !sent)
                return sent;
        return {};
    }

    Result operator()(const TypeStep& step) const {
        return simulate_input(w, SimulatedInput::typed(step.text));
    }

    Result operator()(const ClipboardStep& step) const {
        w.cx.write_to_clipboard(ui::ClipboardItem::from_text(step.text));
        return {};
    }

    Result operator()(const ClipboardFileStep& step) const {
        auto bytes = sys::read_file(step.path);
        if (!bytes)
            return sys::unexpected(fmt::format("{}: {}", step.path, bytes.error().message));
        // Invalid UTF-8 is reported with EILSEQ's message, prefixed by the path.
        if (!sys::is_valid_utf8(*bytes))
            return sys::unexpected(fmt::format("{}: {}", step.path, sys::fs_error(EILSEQ).message));
        w.cx.write_to_clipboard(ui::ClipboardItem::from_text(without_crlf(*bytes)));
        return {};
    }

    Result operator()(const SleepStep& step) const {
        // Beyond the clock's range the clock stops at its end.
        const auto limit = static_cast<std::uint64_t>(ui::Duration::max().count());
        w.cx.dispatcher().advance_clock(
            ui::Duration(static_cast<ui::Duration::rep>(std::min(step.milliseconds, limit))));
        return {};
    }

    Result operator()(const ThemeStep& step) const {
        w.root.update(w.app(), [&](app::TavloApp& view, app::TavloApp::Cx& cx) {
            view.dark = step.dark;
            // The view's flag and the app-wide theme are set together, and notify makes the next
            // draw use them.
            theme::set_dark_theme(cx.app, step.dark);
            cx.notify();
        });
        return {};
    }

    Result operator()(const DumpStep&) const {
        // No dump of a folder comparison that has not ended: its lines would be missing.
        if (auto settled = settle(w); !settled)
            return settled;
        dump_view(w);
        return {};
    }
};

} // namespace

sys::expected<void, std::string> run_step(HeadlessWindow& w, std::string_view step_text) {
    auto step = parse_step(step_text);
    if (!step)
        return sys::unexpected(std::move(step.error()));
    // An empty optional means there is nothing to play, and returning here also skips the settle.
    if (!*step)
        return {};
    if (auto played = std::visit(StepPlayer{w}, **step); !played)
        return played;
    return settle(w);
}

} // namespace tavlo::headless
