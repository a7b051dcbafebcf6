#pragma once

#include "ui/geometry.hpp"
#include "ui/style.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tavlo::ui {

using LayoutId = std::uint32_t;

// The content size of a leaf (text, say) given what is known of its own size and the space there is.
// A missing available width asks for the widest the content wants to be; an available width of 0 for
// the narrowest (its min-content size).
using MeasureFn =
    std::function<Size(std::optional<float> known_width, std::optional<float> known_height,
                       std::optional<float> available_width, std::optional<float> available_height)>;

// Our flexbox: one line of items along a row or a column, with grow, shrink and basis, sizes in pixels
// and percentages, min and max sizes (a flex item's automatic minimum is its content's, unless its
// overflow is clipped), padding, margins, borders, gaps, alignment along and across the line, and
// absolutely positioned children placed against their parent's padding box. A block is a column whose
// children neither grow nor shrink.
class LayoutEngine {
public:
    LayoutId request_layout(const Style& style, std::span<const LayoutId> children);
    LayoutId request_measured_layout(const Style& style, MeasureFn measure);

    // Lays out the tree under root in the given space, with root's top-left corner at origin.
    void compute_layout(LayoutId root, Size available, Point origin = {});

    // Where a node went, in window coordinates; valid after compute_layout of a tree that holds it.
    Bounds bounds(LayoutId id) const { return m_nodes[id].absolute; }

    void clear() {
        m_nodes.clear();
        m_children.clear();
    }

    size_t node_count() const { return m_nodes.size(); }

private:
    struct CacheEntry {
        std::optional<float> known_w, known_h, avail_w, avail_h;
        bool content_only;
        Size size;
    };

    struct Node {
        Style style;
        size_t first_child = 0;
        size_t child_count = 0;
        MeasureFn measure;
        Bounds relative; // against the parent's border box
        Bounds absolute;
        std::vector<CacheEntry> cache;
    };

    struct Space {
        std::optional<float> known_w, known_h;   // the node's own border-box size, when already decided
        std::optional<float> parent_w, parent_h; // the parent's content size, for percentages
        std::optional<float> avail_w, avail_h;   // room for the node's border box
        bool content_only = false;               // the size of the content, whatever the style says
    };

    Size layout_node(LayoutId id, const Space& space, bool perform);
    Size layout_children(LayoutId id, const Space& inner, bool perform);
    void place_absolute(LayoutId id, Size size);
    void finish(LayoutId id, Point origin);

    std::span<const LayoutId> children(const Node& node) const {
        return {m_children.data() + node.first_child, node.child_count};
    }

    std::vector<Node> m_nodes;
    std::vector<LayoutId> m_children;
};

} // namespace tavlo::ui
