#pragma once

#include "ui/element.hpp"
#include "ui/styled.hpp"
#include "ui/window.hpp"

#include <functional>
#include <string>
#include <vector>

namespace tavlo::ui {

// A virtual list of rows of one height, taken from the first row built. Only the rows in view are
// built, laid out and painted, however many items there are. The wheel scrolls it.
class UniformList : public Element, public Styled<UniformList> {
public:
    using RenderItems =
        std::function<std::vector<AnyElement>(size_t start, size_t end, Window& window, App& app)>;

    UniformList(std::string id, size_t item_count, RenderItems render)
        : m_id(std::move(id))
        , m_count(item_count)
        , m_render(std::move(render)) {}

    LayoutId request_layout(Window& window, App& app) override;
    void prepaint(Bounds bounds, Window& window, App& app) override;
    void paint(Bounds bounds, Window& window, App& app) override;

private:
    std::string m_id;
    size_t m_count;
    RenderItems m_render;
    std::string m_global_id;
    std::vector<AnyElement> m_items;
    std::optional<Hitbox> m_hitbox;
};

inline UniformList uniform_list(std::string id, size_t item_count, UniformList::RenderItems render) {
    return UniformList(std::move(id), item_count, std::move(render));
}

} // namespace tavlo::ui
