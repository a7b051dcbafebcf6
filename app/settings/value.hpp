#pragma once

// The values a settings file holds, as both of its notations read them: a flat tree whose nodes refer to
// their children by index, so that no depth of nesting makes building or destroying it recurse.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavlo::app::settings_file {

using NodeId = std::uint32_t;

// JSON null; the older notation's None.
struct Null {};
struct Bool {
    bool value = false;
};
// No field takes a number, so its value is not kept.
struct Number {};
struct String {
    std::string text;
};
// A JSON array; a list or tuple of the older notation.
struct Array {
    std::vector<NodeId> items;
};
// A JSON object; a record of the older notation, which may carry its name (Settings(...)). The members
// keep their order and any duplicate key, so that duplicates can be refused.
struct Object {
    std::optional<std::string> name;
    std::vector<std::pair<std::string, NodeId>> members;
};
// Only in the older notation: a map, whose keys are values themselves.
struct Map {
    std::vector<std::pair<NodeId, NodeId>> entries;
};
// Only in the older notation: Some(value) of an optional value.
struct Some {
    NodeId inner = 0;
};
// Only in the older notation: a bare name such as a language (ja, r#pt-BR).
struct Name {
    std::string text;
};
// Only in the older notation: a character literal.
struct Char {};

using Value = std::variant<Null, Bool, Number, String, Array, Object, Map, Some, Name, Char>;

class Tree {
public:
    NodeId add(Value value) {
        m_nodes.push_back(std::move(value));
        return static_cast<NodeId>(m_nodes.size() - 1);
    }
    Value& operator[](NodeId id) { return m_nodes[id]; }
    const Value& operator[](NodeId id) const { return m_nodes[id]; }
    template <class T> const T* get(NodeId id) const { return std::get_if<T>(&m_nodes[id]); }

    NodeId root() const { return m_root; }
    void set_root(NodeId id) { m_root = id; }

private:
    std::vector<Value> m_nodes;
    NodeId m_root = 0;
};

} // namespace tavlo::app::settings_file
