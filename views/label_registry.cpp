/*
 * Keeps a per-thread list of the labels registered while a frame is built. register_label appends
 * to it, clear_labels empties it, and registered_labels returns it after checking that no
 * registration is under way.
 */
#include "views/label_registry.hpp"

#include "sys/check.hpp"

namespace tavlo::views {

namespace {

struct Registry {
    std::vector<std::string> labels;
    bool borrowed = false; // a registration is under way
};

Registry& registry() {
    thread_local Registry r;
    return r;
}

} // namespace

ui::Div register_label(ui::Div&& element, std::string text) {
    Registry& r = registry();
    // The flag is set while the push runs, so that a read from inside it fails the check in
    // registered_labels.
    r.borrowed = true;
    r.labels.push_back(text);
    r.borrowed = false;
    return std::move(element).debug_selector(std::move(text));
}

void clear_labels() {
    registry().labels.clear();
}

const std::vector<std::string>& registered_labels() {
    Registry& r = registry();
    TAVLO_CHECK(!r.borrowed, "label registry read while a label is being registered");
    return r.labels;
}

} // namespace tavlo::views
