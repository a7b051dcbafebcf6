/*
 * Parses the older settings file. Its top level is a map of quoted keys to quoted texts, and the
 * text under "settings" is parsed again by a second reader. RonReader is a recursive-descent
 * parser over a string_view: a cursor, a depth counter and a failure flag are shared by all its
 * methods. Each value read is added to m_tree and referred to by NodeId. Numbers and chars are
 * recognised but their contents are not kept. The implicit_some switch from the header lines
 * decides whether settings_from_tree accepts bare optionals.
 */
#include "app/settings/ron_reader.hpp"

#include "app/settings/record.hpp"
#include "app/settings/value.hpp"
#include "sys/utf8.hpp"

#include <string>

namespace tavlo::app {

namespace {

using namespace settings_file;

// Deeper text is refused; the reader recurses once per level.
constexpr int s_max_depth = 64;

// A reader for the parenthesised record notation of app.ron into the value tree.
class RonReader {
public:
    // Only a view is kept, so the text must outlive the reader. The inner reader views a string
    // held in the outer reader's tree, which lasts until parse_legacy_settings returns.
    explicit RonReader(std::string_view text)
        : m_s(text) {}

    // One value filling the whole text (blanks and comments around it allowed); the tree's root.
    bool read_document() {
        skip();
        if (!read_extensions())
            return false;
        // The #![...] lines must come before the single value. Anything after that value other
        // than blanks and comments refuses the whole document.
        auto root = value();
        if (!root)
            return false;
        skip();
        if (m_i != m_s.size())
            return false;
        m_tree.set_root(*root);
        return true;
    }

    const Tree& tree() const { return m_tree; }
    bool implicit_some() const { return m_implicit_some; }

private:
    static bool ident_start(char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool ident_char(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }
    static bool raw_ident_char(char c) { return ident_char(c) || c == '-' || c == '.' || c == '+'; }

    bool at(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    // eat skips blanks and comments first, so every token it checks may have whitespace or
    // comments before it.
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
        // Header lines are only recognised at the cursor after the first skip. Names other than
        // implicit_some are accepted and ignored.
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
                // The comma operator skips blanks before checking for ')' without consuming it.
                // This allows a trailing comma, as in "#![enable(implicit_some,)]".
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
        // A raw identifier after "r#" may also contain '-', '.' and '+', so "r#en-US" gives
        // "en-US". It may also be empty.
        if (m_s.substr(m_i, 2) == "r#") {
            m_i += 2;
            start = m_i;
            while (m_i < m_s.size() && raw_ident_char(m_s[m_i]))
                ++m_i;
            return std::string(m_s.substr(start, m_i - start));
        }
        // An empty result means no identifier, and every caller treats it as a failure.
        if (m_i >= m_s.size() || !ident_start(m_s[m_i]))
            return {};
        while (m_i < m_s.size() && ident_char(m_s[m_i]))
            ++m_i;
        return std::string(m_s.substr(start, m_i - start));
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
        // A raw string ends at a quote followed by as many '#' as opened it, so r#"a"b"# gives
        // a"b. Escapes inside a raw string are not processed.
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
                // hi above 7 is refused, so \x yields only 0x00–0x7f: "\x41" gives "A" and "\x80"
                // fails. This keeps the output free of lone high bytes.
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
                sys::append_utf8(out, cp);
                break;
            }
            default:
                return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    // The fields or items inside parentheses, after the opening one: a record when the first item is a
    // name followed by a colon, or when there is nothing inside; a tuple otherwise.
    std::optional<Value> paren_body() {
        skip();
        // This looks ahead for "name :" and then rewinds, so the body is parsed from its start
        // either way. "()" gives an empty record, "(a: x)" a record, and "(1, 2)" a tuple.
        const std::size_t save = m_i;
        const std::string first = ident();
        skip();
        const bool named = !first.empty() && at(':');
        m_i = save;
        if (named || eat(')')) {
            Object record;
            if (!named)
                return record;
            for (;;) {
                if (eat(')'))
                    return record;
                std::string key = ident();
                if (key.empty() || !eat(':'))
                    return std::nullopt;
                auto field = value();
                if (!field)
                    return std::nullopt;
                record.members.emplace_back(std::move(key), *field);
                // Without a comma, the next token must be ')'. A trailing comma is allowed because
                // the next loop pass then finds ')'.
                if (!eat(','))
                    return eat(')') ? std::optional<Value>(std::move(record)) : std::nullopt;
            }
        }
        Array tuple;
        for (;;) {
            if (eat(')'))
                return tuple;
            auto item = value();
            if (!item)
                return std::nullopt;
            tuple.items.push_back(*item);
            if (!eat(','))
                return eat(')') ? std::optional<Value>(std::move(tuple)) : std::nullopt;
        }
    }

    // A list [a, b] or a map {k: v}, after the opening bracket.
    std::optional<Value> sequence(char open) {
        const char close = open == '[' ? ']' : '}';
        Array list;
        Map map;
        for (;;) {
            if (eat(close))
                break;
            auto first = value();
            if (!first)
                return std::nullopt;
            // Map keys may be any value. Entries are kept in order, including repeated keys.
            if (open == '{') {
                if (!eat(':'))
                    return std::nullopt;
                auto second = value();
                if (!second)
                    return std::nullopt;
                map.entries.emplace_back(*first, *second);
            } else {
                list.items.push_back(*first);
            }
            if (!eat(',')) {
                if (!eat(close))
                    return std::nullopt;
                break;
            }
        }
        if (open == '{')
            return map;
        return list;
    }

    std::optional<Value> scalar_or_named() {
        // value has already skipped blanks and checked that the cursor is inside the text, so this
        // index is in range.
        const char c = m_s[m_i];
        if (c == '"' || (c == 'r' && (m_s.substr(m_i, 2) == "r\"" || m_s.substr(m_i, 3) == "r#\""))) {
            auto s = string_literal();
            if (!s)
                return std::nullopt;
            return String{std::move(*s)};
        }
        if (c == '(') {
            ++m_i;
            return paren_body();
        }
        if (c == '[' || c == '{') {
            ++m_i;
            return sequence(c);
        }
        // Numbers are matched loosely and not converted: a sign, digit or dot followed by
        // identifier characters and dots, such as "1_000" or "0x1f", becomes a Number with no
        // value.
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            ++m_i;
            while (m_i < m_s.size() && (ident_char(m_s[m_i]) || m_s[m_i] == '.' || m_s[m_i] == '_'))
                ++m_i;
            return Number{};
        }
        if (c == '\'') {
            // A char literal runs to the next single quote with no escape handling, and its
            // contents are dropped.
            const std::size_t end = m_s.find('\'', m_i + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            m_i = end + 1;
            return Char{};
        }
        std::string name = ident();
        if (name.empty())
            return std::nullopt;
        // true, false and None are keywords here. Any other name without a '(' after it becomes a
        // Name.
        if (name == "true" || name == "false")
            return Bool{name == "true"};
        if (name == "None")
            return Null{};
        skip();
        if (!at('('))
            return Name{std::move(name)}; // an enum variant such as a language
        ++m_i;
        auto body = paren_body();
        if (!body)
            return std::nullopt;
        // Some needs a tuple of exactly one item. "Some(true)" gives a Some node, while "Some()",
        // "Some(a, b)" and "Some(x: 1)" are refused.
        if (name == "Some") {
            const auto* tuple = std::get_if<Array>(&*body);
            if (!tuple || tuple->items.size() != 1)
                return std::nullopt;
            return Some{tuple->items[0]};
        }
        // A named record keeps its name for the check against the expected one; a named tuple needs none.
        if (auto* record = std::get_if<Object>(&*body))
            record->name = std::move(name);
        return body;
    }

    std::optional<NodeId> value() {
        skip();
        // Nesting is limited to 64 values, counted across value and scalar_or_named. A failure set
        // by skip also stops all further reading.
        if (m_failed || m_i >= m_s.size() || m_depth >= s_max_depth)
            return std::nullopt;
        ++m_depth;
        auto v = scalar_or_named();
        --m_depth;
        if (!v)
            return std::nullopt;
        // Each value gets a tree node, even one whose parent is later refused.
        return m_tree.add(std::move(*v));
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    int m_depth = 0;
    bool m_failed = false;
    bool m_implicit_some = false;
    Tree m_tree;
};

} // namespace

std::optional<Settings> parse_legacy_settings(std::string_view text) {
    if (!sys::is_valid_utf8(text))
        return std::nullopt;
    RonReader outer(text);
    if (!outer.read_document())
        return std::nullopt;
    // The whole file is a map of quoted keys to quoted texts; only the last "settings" entry is used.
    const Tree& file = outer.tree();
    const auto* map = file.get<Map>(file.root());
    if (!map)
        return std::nullopt;
    const std::string* entry = nullptr;
    // Every key and value must be a quoted text, or the whole file is refused. A later "settings"
    // entry replaces an earlier one.
    for (const auto& [key, value] : map->entries) {
        const auto* k = file.get<String>(key);
        const auto* v = file.get<String>(value);
        if (!k || !v)
            return std::nullopt;
        if (k->text == "settings")
            entry = &v->text;
    }
    if (!entry)
        return std::nullopt;
    RonReader inner(*entry);
    if (!inner.read_document())
        return std::nullopt;
    // Only the inner text's own header decides whether bare optionals are allowed, and languages
    // are read as bare names.
    const Spelling spelling{
        .records_as_arrays = false, .language_as_name = true, .bare_optionals = inner.implicit_some()};
    return settings_from_tree(inner.tree(), spelling);
}

} // namespace tavlo::app
