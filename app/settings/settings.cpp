#include "app/settings/settings.hpp"

#include "sys/fs.hpp"
#include "sys/utf8.hpp"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

namespace tavlo::app {

namespace {

std::optional<std::string> env_value(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}

// --- a small value tree, which keeps duplicate keys so that they can be refused ---

struct Value;
using Members = std::vector<std::pair<std::string, std::unique_ptr<Value>>>;
using Items = std::vector<std::unique_ptr<Value>>;

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object, Other };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string string;
    Items items;
    Members members;
};

// A settings record is two levels deep; values of keys that name no field may nest further, up to here.
// Deeper text is refused as a whole, which keeps the tree (and its destruction) shallow.
constexpr std::size_t s_max_json_depth = 256;

// Builds the tree from nlohmann's SAX events.
class TreeBuilder {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    std::unique_ptr<Value> root;

    bool null() { return add(Value::Kind::Null); }
    bool boolean(bool v) {
        Value* x = add_value(Value::Kind::Bool);
        x->boolean = v;
        return true;
    }
    bool number_integer(number_integer_t) { return add(Value::Kind::Number); }
    bool number_unsigned(number_unsigned_t) { return add(Value::Kind::Number); }
    bool number_float(number_float_t, const string_t&) { return add(Value::Kind::Number); }
    bool string(string_t& v) {
        Value* x = add_value(Value::Kind::String);
        x->string = std::move(v);
        return true;
    }
    bool binary(binary_t&) { return add(Value::Kind::Other); }
    bool start_object(std::size_t) {
        if (m_stack.size() >= s_max_json_depth)
            return false;
        m_stack.push_back(add_value(Value::Kind::Object));
        return true;
    }
    bool key(string_t& k) {
        m_stack.back()->members.emplace_back(std::move(k), nullptr);
        return true;
    }
    bool end_object() {
        m_stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (m_stack.size() >= s_max_json_depth)
            return false;
        m_stack.push_back(add_value(Value::Kind::Array));
        return true;
    }
    bool end_array() {
        m_stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

private:
    bool add(Value::Kind kind) {
        add_value(kind);
        return true;
    }
    Value* add_value(Value::Kind kind) {
        auto v = std::make_unique<Value>();
        v->kind = kind;
        Value* raw = v.get();
        if (m_stack.empty())
            root = std::move(v);
        else if (m_stack.back()->kind == Value::Kind::Array)
            m_stack.back()->items.push_back(std::move(v));
        else
            m_stack.back()->members.back().second = std::move(v);
        return raw;
    }

    std::vector<Value*> m_stack;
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

// --- reading a settings record from the tree (shared by both file formats) ---

constexpr std::string_view field_names[] = {
    "options", "only_differences", "collapse_unchanged", "excludes", "dark", "locale"};

bool read_options(const Value& v, CompareOptions& out) {
    if (v.kind == Value::Kind::Array) {
        if (v.items.size() != 2 || v.items[0]->kind != Value::Kind::Bool ||
            v.items[1]->kind != Value::Kind::Bool)
            return false;
        out = {v.items[0]->boolean, v.items[1]->boolean};
        return true;
    }
    if (v.kind != Value::Kind::Object)
        return false;
    const Value* ws = nullptr;
    const Value* ic = nullptr;
    for (const auto& [k, val] : v.members) {
        const Value** slot = k == "ignore_whitespace" ? &ws : k == "ignore_case" ? &ic : nullptr;
        if (!slot)
            continue;
        if (*slot || val->kind != Value::Kind::Bool)
            return false;
        *slot = val.get();
    }
    if (!ws || !ic)
        return false;
    out = {ws->boolean, ic->boolean};
    return true;
}

bool read_field(std::size_t field, const Value& v, Settings& out) {
    switch (field) {
    case 0:
        return read_options(v, out.options);
    case 1:
    case 2:
        if (v.kind != Value::Kind::Bool)
            return false;
        (field == 1 ? out.only_differences : out.collapse_unchanged) = v.boolean;
        return true;
    case 3:
        if (v.kind != Value::Kind::String)
            return false;
        out.excludes = v.string;
        return true;
    case 4:
        if (v.kind == Value::Kind::Null) {
            out.dark.reset();
            return true;
        }
        if (v.kind != Value::Kind::Bool)
            return false;
        out.dark = v.boolean;
        return true;
    default:
        if (v.kind == Value::Kind::Null) {
            out.locale.reset();
            return true;
        }
        if (v.kind != Value::Kind::String)
            return false;
        out.locale = catalog::lang_from_code(v.string);
        return out.locale.has_value();
    }
}

std::optional<Settings> read_settings(const Value& v) {
    Settings out;
    if (v.kind == Value::Kind::Array) {
        if (v.items.size() > std::size(field_names))
            return std::nullopt;
        for (std::size_t i = 0; i < v.items.size(); ++i)
            if (!read_field(i, *v.items[i], out))
                return std::nullopt;
        return out;
    }
    if (v.kind != Value::Kind::Object)
        return std::nullopt;
    bool seen[std::size(field_names)] = {};
    for (const auto& [k, val] : v.members) {
        for (std::size_t i = 0; i < std::size(field_names); ++i) {
            if (k != field_names[i])
                continue;
            if (seen[i] || !read_field(i, *val, out))
                return std::nullopt;
            seen[i] = true;
        }
    }
    return out;
}

// --- the older notation ---

// A reader for the parenthesised record notation of app.ron, into the same value tree. Named records
// and Some(...) become Objects/Items tagged through `string` (the record name, or "Some").
class RonReader {
public:
    explicit RonReader(std::string_view text)
        : m_s(text) {}

    // One value filling the whole text (blanks and comments around it allowed).
    std::unique_ptr<Value> read_document() {
        skip();
        if (!read_extensions())
            return nullptr;
        auto v = value();
        if (!v)
            return nullptr;
        skip();
        if (m_i != m_s.size())
            return nullptr;
        return v;
    }

    bool implicit_some() const { return m_implicit_some; }

private:
    static bool ident_start(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool ident_char(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }
    static bool raw_ident_char(char c) { return ident_char(c) || c == '-' || c == '.' || c == '+'; }

    bool at(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    bool eat(char c) {
        skip();
        if (!at(c))
            return false;
        ++m_i;
        return true;
    }

    // Blanks and comments; block comments nest.
    void skip() {
        for (;;) {
            while (m_i < m_s.size() &&
                   (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
                ++m_i;
            if (m_s.substr(m_i, 2) == "//") {
                while (m_i < m_s.size() && m_s[m_i] != '\n')
                    ++m_i;
                continue;
            }
            if (m_s.substr(m_i, 2) == "/*") {
                int depth = 0;
                while (m_i < m_s.size()) {
                    if (m_s.substr(m_i, 2) == "/*") {
                        ++depth;
                        m_i += 2;
                    } else if (m_s.substr(m_i, 2) == "*/") {
                        m_i += 2;
                        if (--depth == 0)
                            break;
                    } else {
                        ++m_i;
                    }
                }
                if (depth != 0)
                    m_failed = true;
                continue;
            }
            return;
        }
    }

    // #![enable(name, ...)] lines at the top.
    bool read_extensions() {
        while (m_s.substr(m_i, 3) == "#![") {
            m_i += 3;
            skip();
            if (ident() != "enable" || !eat('('))
                return false;
            for (;;) {
                skip();
                if (eat(')'))
                    break;
                const std::string name = ident();
                if (name.empty())
                    return false;
                if (name == "implicit_some")
                    m_implicit_some = true;
                if (!eat(',') && !(skip(), at(')')))
                    return false;
            }
            if (!eat(']'))
                return false;
            skip();
        }
        return !m_failed;
    }

    std::string ident() {
        skip();
        std::size_t start = m_i;
        if (m_s.substr(m_i, 2) == "r#") {
            m_i += 2;
            start = m_i;
            while (m_i < m_s.size() && raw_ident_char(m_s[m_i]))
                ++m_i;
            return std::string(m_s.substr(start, m_i - start));
        }
        if (m_i >= m_s.size() || !ident_start(m_s[m_i]))
            return {};
        while (m_i < m_s.size() && ident_char(m_s[m_i]))
            ++m_i;
        return std::string(m_s.substr(start, m_i - start));
    }

    static void append_utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }

    static int hex_digit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A quoted string with escapes, or a raw string r"..." / r#"..."#.
    std::optional<std::string> string_literal() {
        if (at('r')) {
            std::size_t j = m_i + 1;
            std::size_t hashes = 0;
            while (j < m_s.size() && m_s[j] == '#')
                ++j, ++hashes;
            if (j >= m_s.size() || m_s[j] != '"')
                return std::nullopt;
            const std::string close = "\"" + std::string(hashes, '#');
            const std::size_t end = m_s.find(close, j + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            std::string out(m_s.substr(j + 1, end - j - 1));
            m_i = end + close.size();
            return out;
        }
        if (!at('"'))
            return std::nullopt;
        ++m_i;
        std::string out;
        while (m_i < m_s.size()) {
            const char c = m_s[m_i++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_i >= m_s.size())
                return std::nullopt;
            const char e = m_s[m_i++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\'':
                out += '\'';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'x': {
                if (m_i + 2 > m_s.size())
                    return std::nullopt;
                const int hi = hex_digit(m_s[m_i]);
                const int lo = hex_digit(m_s[m_i + 1]);
                if (hi < 0 || lo < 0 || hi > 7)
                    return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                m_i += 2;
                break;
            }
            case 'u': {
                char32_t cp = 0;
                if (at('{')) {
                    ++m_i;
                    int digits = 0;
                    while (m_i < m_s.size() && m_s[m_i] != '}') {
                        const int d = hex_digit(m_s[m_i++]);
                        if (d < 0 || ++digits > 6)
                            return std::nullopt;
                        cp = cp * 16 + static_cast<char32_t>(d);
                    }
                    if (!at('}') || digits == 0)
                        return std::nullopt;
                    ++m_i;
                } else {
                    if (m_i + 4 > m_s.size())
                        return std::nullopt;
                    for (int k = 0; k < 4; ++k) {
                        const int d = hex_digit(m_s[m_i++]);
                        if (d < 0)
                            return std::nullopt;
                        cp = cp * 16 + static_cast<char32_t>(d);
                    }
                }
                if (cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
                    return std::nullopt;
                append_utf8(out, cp);
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // The fields or items inside parentheses, after the opening one.
    bool paren_body(Value& v) {
        skip();
        // Named fields when an identifier is followed by a colon.
        const std::size_t save = m_i;
        const std::string first = ident();
        skip();
        const bool named = !first.empty() && at(':');
        m_i = save;
        if (named) {
            v.kind = Value::Kind::Object;
            for (;;) {
                if (eat(')'))
                    return true;
                const std::string key = ident();
                if (key.empty() || !eat(':'))
                    return false;
                auto val = value();
                if (!val)
                    return false;
                v.members.emplace_back(key, std::move(val));
                if (!eat(',')) {
                    return eat(')');
                }
            }
        }
        v.kind = Value::Kind::Array;
        for (;;) {
            if (eat(')'))
                return true;
            auto val = value();
            if (!val)
                return false;
            v.items.push_back(std::move(val));
            if (!eat(','))
                return eat(')');
        }
    }

    std::unique_ptr<Value> value() {
        skip();
        if (m_failed || m_i >= m_s.size() || ++m_depth > 64)
            return nullptr;
        auto v = std::make_unique<Value>();
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{m_depth};
        const char c = m_s[m_i];
        if (c == '"' || (c == 'r' && (m_s.substr(m_i, 2) == "r\"" || m_s.substr(m_i, 3) == "r#\""))) {
            auto s = string_literal();
            if (!s)
                return nullptr;
            v->kind = Value::Kind::String;
            v->string = std::move(*s);
            return v;
        }
        if (c == '(') {
            ++m_i;
            if (!paren_body(*v))
                return nullptr;
            return v;
        }
        if (c == '[' || c == '{') {
            const char close = c == '[' ? ']' : '}';
            ++m_i;
            v->kind = c == '[' ? Value::Kind::Array : Value::Kind::Object;
            for (;;) {
                if (eat(close))
                    return v;
                auto first = value();
                if (!first)
                    return nullptr;
                if (c == '{') {
                    if (!eat(':'))
                        return nullptr;
                    auto second = value();
                    if (!second)
                        return nullptr;
                    // Map keys keep their own value kind in `items` (pairs of key, value).
                    v->items.push_back(std::move(first));
                    v->items.push_back(std::move(second));
                } else {
                    v->items.push_back(std::move(first));
                }
                if (!eat(','))
                    return eat(close) ? std::move(v) : nullptr;
            }
        }
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            ++m_i;
            while (m_i < m_s.size() && (ident_char(m_s[m_i]) || m_s[m_i] == '.' || m_s[m_i] == '_'))
                ++m_i;
            v->kind = Value::Kind::Number;
            return v;
        }
        if (c == '\'') {
            const std::size_t end = m_s.find('\'', m_i + 1);
            if (end == std::string_view::npos)
                return nullptr;
            m_i = end + 1;
            v->kind = Value::Kind::Other;
            return v;
        }
        const std::string name = ident();
        if (name.empty())
            return nullptr;
        if (name == "true" || name == "false") {
            v->kind = Value::Kind::Bool;
            v->boolean = name == "true";
            return v;
        }
        if (name == "None") {
            v->kind = Value::Kind::Null;
            return v;
        }
        skip();
        if (at('(')) {
            ++m_i;
            if (!paren_body(*v))
                return nullptr;
            if (name == "Some") {
                if (v->kind != Value::Kind::Array || v->items.size() != 1)
                    return nullptr;
                auto inner = std::move(v->items[0]);
                auto some = std::make_unique<Value>();
                some->kind = Value::Kind::Other;
                some->string = "Some";
                some->items.push_back(std::move(inner));
                return some;
            }
            v->string = name;  // the record name
            v->boolean = true; // named
            return v;
        }
        // A bare name: an enum variant such as a language.
        v->kind = Value::Kind::Other;
        v->string = name;
        return v;
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    int m_depth = 0;
    bool m_failed = false;
    bool m_implicit_some = false;
};

// Unwraps Some(x) (and, with implicit_some, a bare value) of an optional field; none for None.
// Answers false for a value that is neither.
bool ron_optional(const Value& v, bool implicit_some, const Value*& inner) {
    if (v.kind == Value::Kind::Null) {
        inner = nullptr;
        return true;
    }
    if (v.kind == Value::Kind::Other && v.string == "Some" && v.items.size() == 1) {
        inner = v.items[0].get();
        return true;
    }
    if (!implicit_some)
        return false;
    inner = &v;
    return true;
}

bool ron_record(const Value& v, std::string_view name) {
    if (v.kind == Value::Kind::Array && v.items.empty()) // "()": a record with every field left out
        return !v.boolean || v.string == name;
    if (v.kind != Value::Kind::Object)
        return false;
    return !v.boolean || v.string == name;
}

std::optional<Settings> read_ron_settings(const Value& v, bool implicit_some) {
    if (!ron_record(v, "Settings"))
        return std::nullopt;
    Settings out;
    bool seen[std::size(field_names)] = {};
    for (const auto& [k, val] : v.members) {
        std::size_t field = std::size(field_names);
        for (std::size_t i = 0; i < std::size(field_names); ++i)
            if (k == field_names[i])
                field = i;
        if (field == std::size(field_names))
            continue;
        if (seen[field])
            return std::nullopt;
        seen[field] = true;
        switch (field) {
        case 0: {
            if (!ron_record(*val, "CompareOptions"))
                return std::nullopt;
            const Value* ws = nullptr;
            const Value* ic = nullptr;
            for (const auto& [ok, ov] : val->members) {
                const Value** slot = ok == "ignore_whitespace" ? &ws : ok == "ignore_case" ? &ic : nullptr;
                if (!slot)
                    continue;
                if (*slot || ov->kind != Value::Kind::Bool)
                    return std::nullopt;
                *slot = ov.get();
            }
            if (!ws || !ic)
                return std::nullopt;
            out.options = {ws->boolean, ic->boolean};
            break;
        }
        case 1:
        case 2:
            if (val->kind != Value::Kind::Bool)
                return std::nullopt;
            (field == 1 ? out.only_differences : out.collapse_unchanged) = val->boolean;
            break;
        case 3:
            if (val->kind != Value::Kind::String)
                return std::nullopt;
            out.excludes = val->string;
            break;
        case 4: {
            const Value* inner = nullptr;
            if (!ron_optional(*val, implicit_some, inner))
                return std::nullopt;
            if (inner && inner->kind != Value::Kind::Bool)
                return std::nullopt;
            out.dark = inner ? std::optional<bool>(inner->boolean) : std::nullopt;
            break;
        }
        default: {
            const Value* inner = nullptr;
            if (!ron_optional(*val, implicit_some, inner))
                return std::nullopt;
            if (!inner) {
                out.locale.reset();
                break;
            }
            if (inner->kind != Value::Kind::Other || inner->string == "Some")
                return std::nullopt;
            out.locale = catalog::lang_from_code(inner->string);
            if (!out.locale)
                return std::nullopt;
            break;
        }
        }
    }
    return out;
}

void write_json_string(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

std::string_view json_bool(bool b) {
    return b ? "true" : "false";
}

std::optional<std::string> join_settings_folder(std::string_view tail) {
    auto folder = settings_folder();
    if (!folder)
        return std::nullopt;
    return *folder + "/" + std::string(tail);
}

} // namespace

std::optional<std::string> settings_folder() {
    if (auto appdata = env_value("APPDATA"))
        return *appdata + "/Tavlo";
    if (auto xdg = env_value("XDG_CONFIG_HOME"); xdg && xdg->front() == '/')
        return *xdg + "/Tavlo";
    if (auto home = env_value("HOME"))
        return *home + "/.config/Tavlo";
    return std::nullopt;
}

std::optional<std::string> settings_path() {
    return join_settings_folder("settings.json");
}

std::optional<std::string> legacy_settings_path() {
    return join_settings_folder("data/app.ron");
}

std::string serialize_settings(const Settings& s) {
    std::string out;
    out.reserve(128);
    out += "{\n  \"options\": {\n    \"ignore_whitespace\": ";
    out += json_bool(s.options.ignore_whitespace);
    out += ",\n    \"ignore_case\": ";
    out += json_bool(s.options.ignore_case);
    out += "\n  },\n  \"only_differences\": ";
    out += json_bool(s.only_differences);
    out += ",\n  \"collapse_unchanged\": ";
    out += json_bool(s.collapse_unchanged);
    out += ",\n  \"excludes\": ";
    write_json_string(out, s.excludes);
    out += ",\n  \"dark\": ";
    out += s.dark ? json_bool(*s.dark) : "null";
    out += ",\n  \"locale\": ";
    if (s.locale) {
        out += '"';
        out += catalog::lang_code(*s.locale);
        out += '"';
    } else {
        out += "null";
    }
    out += "\n}";
    return out;
}

std::optional<Settings> parse_settings_json(std::string_view text) {
    // The JSON reader would step over a byte-order mark; the file must not have one.
    if (text.starts_with("\xEF\xBB\xBF") || !sys::is_valid_utf8(text))
        return std::nullopt;
    TreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(with_numbers_as_zero(text), &builder,
                                       nlohmann::json::input_format_t::json, true);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (!ok || !builder.root)
        return std::nullopt;
    return read_settings(*builder.root);
}

std::optional<Settings> parse_legacy_settings(std::string_view text) {
    if (!sys::is_valid_utf8(text))
        return std::nullopt;
    RonReader outer(text);
    auto map = outer.read_document();
    if (!map || map->kind != Value::Kind::Object || map->boolean || !map->members.empty())
        return std::nullopt;
    const Value* entry = nullptr;
    for (std::size_t i = 0; i + 1 < map->items.size(); i += 2) {
        const Value& k = *map->items[i];
        const Value& v = *map->items[i + 1];
        if (k.kind != Value::Kind::String || v.kind != Value::Kind::String)
            return std::nullopt;
        if (k.string == "settings")
            entry = &v;
    }
    if (!entry)
        return std::nullopt;
    RonReader inner(entry->string);
    auto record = inner.read_document();
    if (!record)
        return std::nullopt;
    return read_ron_settings(*record, inner.implicit_some());
}

Settings Settings::load() {
    // Only regular files: a FIFO there would hang the start, a device would never end.
    if (auto path = settings_path()) {
        if (auto bytes = sys::read_regular_file(*path)) {
            if (auto s = parse_settings_json(*bytes))
                return *s;
        }
    }
    if (auto path = legacy_settings_path()) {
        if (auto bytes = sys::read_regular_file(*path)) {
            if (auto s = parse_legacy_settings(*bytes))
                return *s;
        }
    }
    return {};
}

void Settings::save() const {
    auto folder = settings_folder();
    if (!folder)
        return;
    (void)sys::create_folders(*folder);
    const std::string path = *folder + "/settings.json";
    // A file that could not be used (most often one edited by hand) is kept beside before it is
    // replaced; when that fails, nothing is replaced.
    if (auto bytes = sys::read_regular_file(path); bytes && !parse_settings_json(*bytes))
        if (!sys::replace_file(path + ".bak", *bytes))
            return;
    (void)sys::replace_file(path, serialize_settings(*this));
}

} // namespace tavlo::app
