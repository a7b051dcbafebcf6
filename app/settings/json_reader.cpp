#include "app/settings/json_reader.hpp"

#include "app/settings/record.hpp"
#include "app/settings/value.hpp"
#include "sys/utf8.hpp"

#include <nlohmann/json.hpp>
#include <vector>

namespace tavlo::app {

namespace {

using namespace settings_file;

// A settings record is two levels deep; values of keys that name no field may nest further, up to here.
// Deeper text is refused as a whole.
constexpr std::size_t s_max_depth = 256;

// Builds the value tree from nlohmann's SAX events. Duplicate keys stay, so that the record can refuse them.
class TreeBuilder {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    Tree tree;
    bool has_root = false;

    bool null() { return add(Null{}); }
    bool boolean(bool v) { return add(Bool{v}); }
    bool number_integer(number_integer_t) { return add(Number{}); }
    bool number_unsigned(number_unsigned_t) { return add(Number{}); }
    bool number_float(number_float_t, const string_t&) { return add(Number{}); }
    bool string(string_t& v) { return add(String{std::move(v)}); }
    // Only binary formats produce these; JSON text never does.
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open(Object{}); }
    bool key(string_t& k) {
        std::get<Object>(tree[m_open.back()]).members.emplace_back(std::move(k), 0);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Array{}); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    bool add(Value value) {
        attach(tree.add(std::move(value)));
        return true;
    }
    bool open(Value container) {
        if (m_open.size() >= s_max_depth)
            return false;
        const NodeId id = tree.add(std::move(container));
        attach(id);
        m_open.push_back(id);
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }
    void attach(NodeId id) {
        if (m_open.empty()) {
            tree.set_root(id);
            has_root = true;
            return;
        }
        Value& parent = tree[m_open.back()];
        if (auto* array = std::get_if<Array>(&parent))
            array->items.push_back(id);
        else
            std::get<Object>(parent).members.back().second = id;
    }

    std::vector<NodeId> m_open;
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The JSON grammar of a number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool is_json_number(std::string_view t) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && is_digit(t[i]))
            ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == t.size();
}

// nlohmann's reader refuses a number beyond the range of a double (1e309) and stops there, which would
// make the whole file unusable over the value of a key that names no field. No field takes a number, so
// every well-formed number outside a string is read as 0; a malformed one is left for the reader to refuse.
std::string with_numbers_as_zero(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (in_string) {
            const std::size_t len = c == '\\' && i + 1 < text.size() ? 2 : 1;
            out.append(text.substr(i, len));
            in_string = c != '"';
            i += len;
            continue;
        }
        if (c != '-' && !is_digit(c)) {
            out += c;
            in_string = c == '"';
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() &&
               (is_digit(text[end]) || std::string_view("+-.eE").find(text[end]) != std::string_view::npos))
            ++end;
        const std::string_view token = text.substr(i, end - i);
        if (is_json_number(token))
            out += '0';
        else
            out.append(token);
        i = end;
    }
    return out;
}

} // namespace

std::optional<Settings> parse_settings_json(std::string_view text) {
    // The JSON reader would step over a byte-order mark; the file must not have one. It also takes a NUL
    // for the end of its input and would accept whatever follows one; JSON has no place for a NUL.
    if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos ||
        !sys::is_valid_utf8(text))
        return std::nullopt;
    TreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(with_numbers_as_zero(text), &builder,
                                       nlohmann::json::input_format_t::json, true);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!ok || !builder.has_root)
        return std::nullopt;
    return settings_from_tree(builder.tree, json_spelling);
}

} // namespace tavlo::app
