/*
 * Computes boxes for one frame's layout nodes with a flexbox-like algorithm. Nodes live in a flat
 * array, each with its children as a contiguous range in a shared id list, so children are
 * requested before their parent. compute_layout sizes the root; layout_children sizes and places
 * each in-flow child, place_absolute places absolutely positioned ones, and finish turns relative
 * boxes into window coordinates. layout_node runs in two modes: measuring, which reads and fills a
 * small per-node cache, and performing, which also lays out descendants and records their relative
 * boxes.
 */
#include "ui/layout.hpp"

#include <algorithm>
#include <limits>

namespace tavlo::ui {

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// Shrinks an optional room by the padding, border or margins taken out of it, never below zero; an
// unknown room stays unknown.
std::optional<float> minus(std::optional<float> v, float d) {
    if (!v)
        return std::nullopt;
    return std::max(0.0f, *v - d);
}

float clamp_size(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

bool same(const std::optional<float>& a, const std::optional<float>& b) {
    return a == b;
}

} // namespace

LayoutId LayoutEngine::request_layout(const Style& style, std::span<const LayoutId> children) {
    Node node;
    node.style = style;
    // The child ids go to the end of the shared list, so first_child and child_count describe this
    // node's slice of it.
    node.first_child = m_children.size();
    node.child_count = children.size();
    m_children.insert(m_children.end(), children.begin(), children.end());
    m_nodes.push_back(std::move(node));
    // Ids are indexes into m_nodes, in the order nodes were requested.
    return static_cast<LayoutId>(m_nodes.size() - 1);
}

LayoutId LayoutEngine::request_measured_layout(const Style& style, MeasureFn measure) {
    Node node;
    node.style = style;
    // A measured node gets no child ids, so its range in the shared list is empty.
    node.first_child = m_children.size();
    node.measure = std::move(measure);
    m_nodes.push_back(std::move(node));
    return static_cast<LayoutId>(m_nodes.size() - 1);
}

void LayoutEngine::compute_layout(LayoutId root, Size available, Point origin) {
    Space space;
    // The available size both bounds the root and is what the root's own sizes resolve against.
    space.parent_w = space.avail_w = available.width;
    space.parent_h = space.avail_h = available.height;
    Size size = layout_node(root, space, true);
    // The root sits at relative origin zero; finish then offsets it, and recursively every
    // descendant, by origin.
    m_nodes[root].relative = {{0, 0}, size};
    finish(root, origin);
}

void LayoutEngine::finish(LayoutId id, Point origin) {
    Node& node = m_nodes[id];
    // Each relative box is measured from the parent's absolute corner, so absolute positions add
    // up down the tree.
    node.absolute = {origin + node.relative.origin, node.relative.size};
    Point o = node.absolute.origin;
    for (LayoutId child : children(node))
        finish(child, o);
}

Size LayoutEngine::layout_node(LayoutId id, const Space& space, bool perform) {
    const Style& s = m_nodes[id].style;
    // Only measuring uses the cache; a hit needs all four constraints and the content_only flag to
    // match. The perform pass always recomputes because it must place children.
    if (!perform) {
        for (const auto& c : m_nodes[id].cache)
            if (same(c.known_w, space.known_w) && same(c.known_h, space.known_h) &&
                same(c.avail_w, space.avail_w) && same(c.avail_h, space.avail_h) &&
                c.content_only == space.content_only)
                return c.size;
    }
    // A hidden node takes no space and its children are not laid out.
    if (s.display == Display::None)
        return {0, 0};

    // Padding plus border on each axis; a box computed here is never smaller than this.
    float pb_w = s.padding.left + s.padding.right + s.border_widths.left + s.border_widths.right;
    float pb_h = s.padding.top + s.padding.bottom + s.border_widths.top + s.border_widths.bottom;
    float min_w = s.min_size.width.resolve(space.parent_w).value_or(0);
    float min_h = s.min_size.height.resolve(space.parent_h).value_or(0);
    float max_w = s.max_size.width.resolve(space.parent_w).value_or(infinity);
    float max_h = s.max_size.height.resolve(space.parent_h).value_or(infinity);

    // A size the parent has already fixed overrides the node's own size style, which is otherwise
    // resolved against the parent's size.
    std::optional<float> w = space.known_w ? space.known_w : s.size.width.resolve(space.parent_w);
    std::optional<float> h = space.known_h ? space.known_h : s.size.height.resolve(space.parent_h);
    // Content-only measuring, used for the automatic minimum of a shrinking item, drops the node's
    // own size and its min and max so only its content counts.
    if (space.content_only) {
        w = space.known_w;
        h = space.known_h;
        min_w = min_h = 0;
        max_w = max_h = infinity;
    }
    // Only a size from style is clamped; one fixed by the parent is used as given. A style width
    // of 50 with min 80 and padding plus border 100 becomes max(80, 100) = 100.
    if (w && !space.known_w)
        w = std::max(clamp_size(*w, min_w, max_w), pb_w);
    if (h && !space.known_h)
        h = std::max(clamp_size(*h, min_h, max_h), pb_h);

    if (perform) {
        // When either side is unknown the node is measured first, possibly from the cache, and
        // that result is then treated as fixed for the children.
        Size size = (w && h) ? Size{*w, *h} : layout_node(id, space, false);
        Node& node = m_nodes[id];
        if (node.child_count) {
            Space inner;
            // Children see the content box as fixed, so their percentages and stretching resolve
            // against it.
            inner.known_w = std::max(0.0f, size.width - pb_w);
            inner.known_h = std::max(0.0f, size.height - pb_h);
            layout_children(id, inner, true);
            // Absolutely positioned children are placed after the in-flow ones, against the same
            // final size.
            place_absolute(id, size);
        }
        return size;
    }

    // Measures the content given the inner sizes that are known; for an unknown side the room is
    // the available space capped by max and reduced by padding and border. A measure function
    // takes precedence over children.
    auto content_for = [&](std::optional<float> iw, std::optional<float> ih) {
        Node& node = m_nodes[id];
        std::optional<float> aw =
            iw ? iw
               : minus(space.avail_w ? std::optional(std::min(*space.avail_w, max_w)) : std::nullopt, pb_w);
        std::optional<float> ah =
            ih ? ih
               : minus(space.avail_h ? std::optional(std::min(*space.avail_h, max_h)) : std::nullopt, pb_h);
        if (node.measure)
            return node.measure(iw, ih, aw, ah);
        if (!node.child_count)
            return Size{0, 0};
        Space inner;
        inner.known_w = iw;
        inner.known_h = ih;
        inner.avail_w = aw;
        inner.avail_h = ah;
        return layout_children(id, inner, false);
    };

    Size out;
    if (w && h) {
        out = {*w, *h};
    } else {
        Size content = content_for(minus(w, pb_w), minus(h, pb_h));
        // Each unknown side is content plus padding and border, clamped by min and max but never
        // under padding and border.
        out.width = w ? *w : std::max(clamp_size(content.width + pb_w, min_w, max_w), pb_w);
        out.height = h ? *h : std::max(clamp_size(content.height + pb_h, min_h, max_h), pb_h);
        // A width cut by min or max changes how the content wraps, and so its height.
        if (!w && !h && out.width != content.width + pb_w) {
            // The content is measured again at the clamped width: content 300 wide under max 200
            // without padding is measured at 200 wide, and the taller wrapped height it then
            // reports is used.
            Size again = content_for(out.width - pb_w, std::nullopt);
            out.height = std::max(clamp_size(again.height + pb_h, min_h, max_h), pb_h);
        }
    }
    auto& cache = m_nodes[id].cache;
    // The cache keeps the six most recent constraint sets, dropping the oldest first.
    if (cache.size() >= 6)
        cache.erase(cache.begin());
    cache.push_back({space.known_w, space.known_h, space.avail_w, space.avail_h, space.content_only, out});
    return out;
}

Size LayoutEngine::layout_children(LayoutId id, const Space& inner, bool perform) {
    const Style& s = m_nodes[id].style;
    // Block children stack vertically like a column but neither grow nor shrink.
    const bool block = s.display == Display::Block;
    const bool row = !block && s.direction == FlexDirection::Row;
    const std::optional<float> inner_main = row ? inner.known_w : inner.known_h;
    const std::optional<float> inner_cross = row ? inner.known_h : inner.known_w;
    // Main is width in a row and height otherwise; when the container's inner size is unknown, the
    // room available stands in for fitting content.
    const std::optional<float> avail_main = inner_main ? inner_main : (row ? inner.avail_w : inner.avail_h);
    const std::optional<float> avail_cross =
        inner_cross ? inner_cross : (row ? inner.avail_h : inner.avail_w);
    const float gap = row ? s.gap.width : s.gap.height;

    struct Item {
        LayoutId id;
        float basis = 0, min = 0, max = infinity, target = 0, cross = 0;
        float m_main_start = 0, m_main_end = 0, m_cross_start = 0, m_cross_end = 0;
        float grow = 0, shrink = 0;
        bool auto_min = false;
        bool frozen = false;
        std::optional<float> definite_cross;
        Align align = Align::Stretch;
    };

    // Measures a child with the given main and cross sizes known (or not).
    auto measure = [&](LayoutId c, std::optional<float> main, std::optional<float> cross,
                       std::optional<float> room_main, std::optional<float> room_cross,
                       bool content_only = false) {
        Space sp;
        sp.content_only = content_only;
        sp.known_w = row ? main : cross;
        sp.known_h = row ? cross : main;
        // Children resolve their own sizes against the container's known inner size, not against
        // the room available.
        sp.parent_w = inner.known_w;
        sp.parent_h = inner.known_h;
        sp.avail_w = row ? room_main : room_cross;
        sp.avail_h = row ? room_cross : room_main;
        return layout_node(c, sp, false);
    };
    auto main_of = [&](Size sz) { return row ? sz.width : sz.height; };
    auto cross_of = [&](Size sz) { return row ? sz.height : sz.width; };

    std::vector<Item> items;
    items.reserve(m_nodes[id].child_count);
    for (LayoutId c : children(m_nodes[id])) {
        const Style& cs = m_nodes[c].style;
        // Absolute children are left to place_absolute and hidden ones take no part, so neither
        // counts towards gaps or free space.
        if (cs.position == Position::Absolute || cs.display == Display::None)
            continue;
        Item it;
        it.id = c;
        it.m_main_start = row ? cs.margin.left : cs.margin.top;
        it.m_main_end = row ? cs.margin.right : cs.margin.bottom;
        it.m_cross_start = row ? cs.margin.top : cs.margin.left;
        it.m_cross_end = row ? cs.margin.bottom : cs.margin.right;
        const Length& main_len = row ? cs.size.width : cs.size.height;
        const Length& cross_len = row ? cs.size.height : cs.size.width;
        const Length& min_main = row ? cs.min_size.width : cs.min_size.height;
        const Length& max_main = row ? cs.max_size.width : cs.max_size.height;
        const Length& min_cross = row ? cs.min_size.height : cs.min_size.width;
        const Length& max_cross = row ? cs.max_size.height : cs.max_size.width;
        std::optional<float> c_main = main_len.resolve(inner_main);
        // align_self overrides the container's align_items.
        it.align = cs.align_self.value_or(s.align_items);
        float cross_margins = it.m_cross_start + it.m_cross_end;
        float lo_cross = min_cross.resolve(inner_cross).value_or(0);
        float hi_cross = max_cross.resolve(inner_cross).value_or(infinity);
        // A cross size is definite when styled, or when the item stretches in a container of known
        // cross size: an inner height of 100 with margins 10 and 10 stretches to 80, before min
        // and max clamp it.
        if (auto cc = cross_len.resolve(inner_cross))
            it.definite_cross = clamp_size(*cc, lo_cross, hi_cross);
        else if (it.align == Align::Stretch && inner_cross)
            it.definite_cross = clamp_size(std::max(0.0f, *inner_cross - cross_margins), lo_cross, hi_cross);

        float main_margins = it.m_main_start + it.m_main_end;
        // The basis comes from the flex basis, else the main size style, else the measured content
        // with the cross size as known.
        if (auto b = cs.basis.resolve(inner_main))
            it.basis = *b;
        else if (c_main)
            it.basis = *c_main;
        else
            it.basis = main_of(
                measure(c, std::nullopt, it.definite_cross, minus(avail_main, main_margins), avail_cross));
        it.max = max_main.resolve(inner_main).value_or(infinity);
        if (auto m = min_main.resolve(inner_main))
            it.min = *m;
        else
            it.auto_min = (row ? cs.overflow_x : cs.overflow_y) == Overflow::Visible;
        it.grow = block ? 0 : cs.grow;
        it.shrink = block ? 0 : cs.shrink;
        // target starts as the hypothetical size: the basis clamped by min and max.
        it.target = clamp_size(it.basis, it.min, it.max);
        items.push_back(it);
    }

    const float gaps = items.empty() ? 0 : gap * static_cast<float>(items.size() - 1);
    auto used_main = [&] {
        float used = gaps;
        for (const auto& it : items)
            used += it.target + it.m_main_start + it.m_main_end;
        return used;
    };

    // Free space is shared out only when the main size is known; otherwise items keep their
    // hypothetical sizes and the container fits around them.
    if (inner_main) {
        float free = *inner_main - used_main();
        bool growing = free > 0;
        bool any = false;
        for (auto& it : items) {
            // Items that cannot flex in the needed direction are frozen at their target from the
            // start.
            it.frozen = growing ? it.grow <= 0 : it.shrink <= 0;
            any = any || !it.frozen;
        }
        if (free != 0 && any) {
            if (!growing) {
                // The automatic minimum of a shrinking item: its min-content size, but no more than its
                // own specified size.
                for (auto& it : items) {
                    if (it.frozen || !it.auto_min)
                        continue;
                    const Style& cs = m_nodes[it.id].style;
                    std::optional<float> c_main = (row ? cs.size.width : cs.size.height).resolve(inner_main);
                    float content_min =
                        main_of(measure(it.id, std::nullopt, it.definite_cross, 0.0f, avail_cross, true));
                    it.min = c_main ? std::min(content_min, *c_main) : content_min;
                    it.min = std::min(it.min, it.max);
                }
            }
            // Each round freezes at least one unfrozen item, so items.size() + 1 rounds are enough
            // to settle them all.
            for (size_t round = 0; round <= items.size(); ++round) {
                float remaining = *inner_main - gaps;
                float factors = 0;
                for (const auto& it : items) {
                    // Free space is recomputed each round from frozen targets and unfrozen bases.
                    remaining -= it.m_main_start + it.m_main_end + (it.frozen ? it.target : it.basis);
                    if (!it.frozen)
                        factors += growing ? it.grow : it.shrink * it.basis;
                }
                bool unfrozen = false;
                float violation = 0;
                std::vector<float> clamped(items.size());
                for (size_t k = 0; k < items.size(); ++k) {
                    auto& it = items[k];
                    if (it.frozen)
                        continue;
                    unfrozen = true;
                    float share = 0;
                    // With no weight at all, such as shrinking items whose bases are all zero,
                    // unfrozen items stay at their basis.
                    if (factors > 0)
                        share = remaining * (growing ? it.grow : it.shrink * it.basis) / factors;
                    it.target = it.basis + share;
                    clamped[k] = clamp_size(it.target, it.min, it.max);
                    violation += clamped[k] - it.target;
                }
                if (!unfrozen)
                    break;
                for (size_t k = 0; k < items.size(); ++k) {
                    auto& it = items[k];
                    if (it.frozen)
                        continue;
                    float diff = clamped[k] - it.target;
                    // A positive total violation means items were pushed up to their min, so those
                    // freeze; a negative one freezes items cut by their max; zero freezes
                    // everything left.
                    if (violation == 0 || (violation > 0 && diff > 0) || (violation < 0 && diff < 0)) {
                        it.target = clamped[k];
                        it.frozen = true;
                    }
                }
                if (violation == 0)
                    break;
            }
            // A final clamp covers any item still unfrozen when the rounds ran out.
            for (auto& it : items)
                it.target = clamp_size(it.target, it.min, it.max);
        }
    }

    float container_cross = 0;
    for (auto& it : items) {
        // Items without a definite cross size are measured at their final main size to learn their
        // cross size, such as a row item's wrapped height.
        if (it.definite_cross)
            it.cross = *it.definite_cross;
        else
            it.cross = cross_of(measure(it.id, it.target, std::nullopt, it.target,
                                        minus(avail_cross, it.m_cross_start + it.m_cross_end)));
        container_cross = std::max(container_cross, it.cross + it.m_cross_start + it.m_cross_end);
    }
    // The line's cross size is the container's known cross size, or else the largest item with its
    // margins; only in the latter case do auto-sized stretch items widen to it.
    if (inner_cross)
        container_cross = *inner_cross;
    else
        for (auto& it : items) {
            const Style& cs = m_nodes[it.id].style;
            bool auto_cross = (row ? cs.size.height : cs.size.width).is_auto();
            if (it.align == Align::Stretch && auto_cross)
                it.cross = std::max(0.0f, container_cross - it.m_cross_start - it.m_cross_end);
        }

    // With an unknown main size the content is exactly the items with their margins plus the gaps.
    float content_main = inner_main ? *inner_main : used_main();
    Size content = row ? Size{content_main, container_cross} : Size{container_cross, content_main};
    // Measuring stops here; positions are worked out only in the perform pass.
    if (!perform)
        return content;

    // Negative free space still shifts items for End and Center, but gives no spacing in the space
    // modes.
    float free = content_main - used_main();
    float offset = 0, between = 0;
    size_t n = items.size();
    // With three items and 60 free, SpaceBetween puts 30 between items, and SpaceAround puts 20
    // between them and 10 before the first.
    switch (s.justify) {
    case Justify::Start:
        break;
    case Justify::End:
        offset = free;
        break;
    case Justify::Center:
        offset = free / 2;
        break;
    case Justify::SpaceBetween:
        between = n > 1 && free > 0 ? free / static_cast<float>(n - 1) : 0;
        break;
    case Justify::SpaceAround:
        between = n > 0 && free > 0 ? free / static_cast<float>(n) : 0;
        offset = between / 2;
        break;
    }
    // Children are placed inside the container's padding and border.
    const float start_main =
        row ? s.padding.left + s.border_widths.left : s.padding.top + s.border_widths.top;
    const float start_cross =
        row ? s.padding.top + s.border_widths.top : s.padding.left + s.border_widths.left;
    float cursor = start_main + offset;
    for (const auto& it : items) {
        cursor += it.m_main_start;
        float room = container_cross - it.cross - it.m_cross_start - it.m_cross_end;
        float cross_pos = start_cross + it.m_cross_start;
        // Any alignment other than Center and End sits at the cross start; Stretch differs only in
        // the size it gave.
        if (it.align == Align::Center)
            cross_pos += room / 2;
        else if (it.align == Align::End)
            cross_pos += room;
        Size size = row ? Size{it.target, it.cross} : Size{it.cross, it.target};
        Point pos = row ? Point{cursor, cross_pos} : Point{cross_pos, cursor};
        Space sp;
        sp.known_w = size.width;
        sp.known_h = size.height;
        sp.parent_w = inner.known_w;
        sp.parent_h = inner.known_h;
        // Each child is laid out with its final size fixed, which places its own children in turn
        // before its box is recorded.
        layout_node(it.id, sp, true);
        m_nodes[it.id].relative = {pos, size};
        cursor += it.target + it.m_main_end + gap + between;
    }
    return content;
}

void LayoutEngine::place_absolute(LayoutId id, Size size) {
    const Style& s = m_nodes[id].style;
    const float bl = s.border_widths.left, bt = s.border_widths.top;
    // Absolute children are positioned within the node's size less its border, that is, its
    // padding box.
    const float cb_w = std::max(0.0f, size.width - bl - s.border_widths.right);
    const float cb_h = std::max(0.0f, size.height - bt - s.border_widths.bottom);
    for (LayoutId c : children(m_nodes[id])) {
        const Style& cs = m_nodes[c].style;
        if (cs.position != Position::Absolute || cs.display == Display::None)
            continue;
        auto left = cs.inset.left.resolve(cb_w), right = cs.inset.right.resolve(cb_w);
        auto top = cs.inset.top.resolve(cb_h), bottom = cs.inset.bottom.resolve(cb_h);
        Space sp;
        sp.parent_w = sp.avail_w = cb_w;
        sp.parent_h = sp.avail_h = cb_h;
        // With both insets set and an auto size, the child stretches between them: width 200, left
        // 10 and right 30 give 160, less margins.
        if (cs.size.width.is_auto() && left && right)
            sp.known_w = std::max(0.0f, cb_w - *left - *right - cs.margin.left - cs.margin.right);
        if (cs.size.height.is_auto() && top && bottom)
            sp.known_h = std::max(0.0f, cb_h - *top - *bottom - cs.margin.top - cs.margin.bottom);
        Size sz = layout_node(c, sp, false);
        // The left inset wins over the right; with neither, the child sits at the content start as
        // if in flow. Anchored right with a box 200 wide, right 10 and width 50, x is the left
        // border plus 140.
        float x = left    ? bl + *left + cs.margin.left
                  : right ? bl + cb_w - *right - sz.width - cs.margin.right
                          : bl + s.padding.left + cs.margin.left;
        float y = top      ? bt + *top + cs.margin.top
                  : bottom ? bt + cb_h - *bottom - sz.height - cs.margin.bottom
                           : bt + s.padding.top + cs.margin.top;
        // Laid out again with its measured size fixed so that its own children get placed.
        Space known = sp;
        known.known_w = sz.width;
        known.known_h = sz.height;
        layout_node(c, known, true);
        m_nodes[c].relative = {{x, y}, sz};
    }
}

} // namespace tavlo::ui
