/*
 * Builds the toolbar for one frame. It copies the mode, the settings and whether there is anything
 * to step through into a ToolbarModel. render_toolbar then draws from that model and asks the
 * factory for one click listener per command.
 */
#include "views/toolbar.hpp"

#include "app/window_parts.hpp"

namespace tavlo::app::detail {

ui::Div toolbar(const Frame& f) {
    TavloApp& app = f.app;
    views::ToolbarModel m;
    m.mode = app.mode;
    // True only when the current mode's result exists and holds at least one hunk (text) or range
    // (binary); every other mode gives false.
    m.has_differences = app.mode == ViewMode::Text     ? app.text_result && !app.text_result->hunks.empty()
                        : app.mode == ViewMode::Binary ? app.byte_diff && !app.byte_diff->ranges.empty()
                                                       : false;
    m.both_folders = app.folder_path[0] && app.folder_path[1];
    m.only_differences = app.settings.only_differences;
    m.collapse_unchanged = app.settings.collapse_unchanged;
    m.ignore_whitespace = app.settings.options.ignore_whitespace;
    m.ignore_case = app.settings.options.ignore_case;
    const catalog::Lang lang = catalog::current_lang;
    // m and lang are copied into each listener, so a click runs its command with the state and
    // language of the frame that drew the button; f is held by reference and must outlive every
    // call of the factory.
    const views::ClickFactory factory =
        [&f, m, lang](views::ToolbarCommand command) -> ui::Listener<ui::ClickEvent> {
        return f.cx.listener([command, m, lang](TavloApp& self, const ui::ClickEvent&, ui::Window&, Cx& cx) {
            self.run_toolbar_command(command, m, lang, cx);
        });
    };
    return views::render_toolbar(m, f.palette, f.width, factory);
}

} // namespace tavlo::app::detail
