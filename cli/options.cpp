/*
 * Parses the tavlo-cli command line into CliOptions. scan_lang picks the language from --lang
 * alone, falling back to the system language. Parser::run walks the arguments once and sends
 * "--name" forms to long_option and "-abc" clusters to short_cluster. Both look the option up in a
 * constant table and call apply, which checks the value for its Kind and then performs its Action.
 * The first error, --help or --version ends the walk at once. Path counts and option combinations
 * are checked only after every argument is read.
 */
#include "cli/options.hpp"

#include "catalog/lang.hpp"
#include "sys/decimal.hpp"

namespace tavlo::cli {

const char* const help_examples = "  tavlo-cli old.txt new.txt\n"
                                  "  tavlo-cli -y -w old.txt new.txt\n"
                                  "  tavlo-cli --strict old.txt new.txt\n"
                                  "  tavlo-cli -r -x target -x \"*.log\" before/ after/\n"
                                  "  tavlo-cli --hex old.bin new.bin\n"
                                  "  git show HEAD:README.md | tavlo-cli -L README.md@HEAD - README.md\n";

// Scans up to "--", and the last --lang wins. A missing value or one parse_lang_arg rejects falls
// back to os_lang rather than failing; the full parser reports that error.
catalog::Lang scan_lang(const std::vector<OsString>& args, catalog::Lang os_lang) {
    std::optional<std::string> value;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = to_text(args[i]);
        if (arg == "--")
            break;
        if (arg == "--lang") {
            if (i + 1 < args.size()) {
                value = to_text(args[i + 1]);
                ++i;
            } else {
                value = std::string();
            }
        } else if (arg.starts_with("--lang=")) {
            value = arg.substr(7);
        }
    }
    if (!value)
        return os_lang;
    if (auto lang = catalog::parse_lang_arg(*value))
        return *lang;
    return os_lang;
}

namespace {

// What value an option takes: Flag none, Text any text, Number a decimal, Color and Lang a value
// checked against fixed choices.
enum class Kind { Flag, Text, Number, Color, Lang };

// Several spellings can share one action; for example "--brief", "--quiet" and "-q" all select
// Quiet.
enum class Action {
    Unified,
    SideBySide,
    Stat,
    Quiet,
    Hex,
    IgnoreWhitespace,
    IgnoreCase,
    Strict,
    Recursive,
    GitExternal,
    Exclude,
    Label,
    Context,
    Width,
    Color,
    Lang,
    Help,
    Version,
};

// name is matched against the text after "--" and before any "=".
struct LongOption {
    std::string_view name;
    std::string_view shown; // the name used in messages
    Action action;
    Kind kind;
};

struct ShortOption {
    char ch;
    Action action;
    Kind kind;
};

// "colour" and "color", "brief" and "quiet", and "ignore-all-space" and "ignore-whitespace" are
// pairs of spellings for one action.
constexpr LongOption long_options[] = {
    {"unified", "--unified", Action::Unified, Kind::Flag},
    {"side-by-side", "--side-by-side", Action::SideBySide, Kind::Flag},
    {"stat", "--stat", Action::Stat, Kind::Flag},
    {"quiet", "--quiet", Action::Quiet, Kind::Flag},
    {"brief", "--brief", Action::Quiet, Kind::Flag},
    {"hex", "--hex", Action::Hex, Kind::Flag},
    {"ignore-whitespace", "--ignore-whitespace", Action::IgnoreWhitespace, Kind::Flag},
    {"ignore-all-space", "--ignore-all-space", Action::IgnoreWhitespace, Kind::Flag},
    {"ignore-case", "--ignore-case", Action::IgnoreCase, Kind::Flag},
    {"strict", "--strict", Action::Strict, Kind::Flag},
    {"recursive", "--recursive", Action::Recursive, Kind::Flag},
    {"git-external", "--git-external", Action::GitExternal, Kind::Flag},
    {"exclude", "--exclude", Action::Exclude, Kind::Text},
    {"label", "--label", Action::Label, Kind::Text},
    {"context", "--context", Action::Context, Kind::Number},
    {"width", "--width", Action::Width, Kind::Number},
    {"color", "--color", Action::Color, Kind::Color},
    {"colour", "--colour", Action::Color, Kind::Color},
    {"lang", "--lang", Action::Lang, Kind::Lang},
    {"help", "--help", Action::Help, Kind::Flag},
    {"version", "--version", Action::Version, Kind::Flag},
};

// Stat, Hex, Strict, GitExternal, Color and Lang have no single-letter form.
constexpr ShortOption short_options[] = {
    {'u', Action::Unified, Kind::Flag},    {'y', Action::SideBySide, Kind::Flag},
    {'q', Action::Quiet, Kind::Flag},      {'w', Action::IgnoreWhitespace, Kind::Flag},
    {'i', Action::IgnoreCase, Kind::Flag}, {'r', Action::Recursive, Kind::Flag},
    {'x', Action::Exclude, Kind::Text},    {'L', Action::Label, Kind::Text},
    {'U', Action::Context, Kind::Number},  {'W', Action::Width, Kind::Number},
    {'h', Action::Help, Kind::Flag},       {'V', Action::Version, Kind::Flag},
};

// Continue moves on to the next argument. Help and Version end parsing with that outcome, and
// Error ends it with the message stored in m_error.
enum class Step { Continue, Help, Version, Error };

class Parser {
public:
    Parser(const std::vector<OsString>& args, const catalog::CliTexts& texts)
        : m_args(args)
        , m_texts(texts) {}

    ParseOutcome run();

private:
    // The argument after the current one, consumed, or none.
    std::optional<std::string> take_next() {
        if (m_index + 1 >= m_args.size())
            return std::nullopt;
        ++m_index;
        return to_text(m_args[m_index]);
    }

    Step long_option(std::string_view body);
    Step short_cluster(std::string_view body);
    Step apply(Action action, Kind kind, std::string_view shown, std::optional<std::string> value);

    Step fail(std::string message) {
        m_error = std::move(message);
        return Step::Error;
    }

    const std::vector<OsString>& m_args;
    const catalog::CliTexts& m_texts;
    std::size_t m_index = 0;
    CliOptions m_options;
    std::string m_error;
};

// The value is checked for its kind before the action runs, so the actions below can dereference
// value for Text and Number options. Color's value is checked only in its action.
Step Parser::apply(Action action, Kind kind, std::string_view shown, std::optional<std::string> value) {
    const std::string option(shown);
    switch (kind) {
    case Kind::Flag:
        break;
    case Kind::Text:
        if (!value)
            return fail(m_texts.option_requires_value(option));
        break;
    case Kind::Number:
        if (!value)
            return fail(m_texts.option_requires_number(option));
        if (!sys::parse_decimal(*value))
            return fail(m_texts.option_not_a_number(option, *value));
        break;
    case Kind::Color:
        if (!value)
            return fail(m_texts.bad_color(std::string(m_texts.none_given)));
        break;
    case Kind::Lang:
        if (!value)
            return fail(m_texts.bad_lang(std::string(m_texts.none_given)));
        if (!catalog::parse_lang_arg(*value))
            return fail(m_texts.bad_lang(*value));
        break;
    }

    // Format actions overwrite each other, so the last format option wins; for example "-y -u"
    // gives Unified. Exclude and Label values accumulate in order.
    switch (action) {
    case Action::Unified:
        m_options.format = OutputFormat::Unified;
        break;
    case Action::SideBySide:
        m_options.format = OutputFormat::SideBySide;
        break;
    case Action::Stat:
        m_options.format = OutputFormat::Stat;
        break;
    case Action::Quiet:
        m_options.format = OutputFormat::Quiet;
        break;
    case Action::Hex:
        m_options.hex = true;
        break;
    case Action::IgnoreWhitespace:
        m_options.ignore_whitespace = true;
        break;
    case Action::IgnoreCase:
        m_options.ignore_case = true;
        break;
    case Action::Strict:
        m_options.strict = true;
        break;
    case Action::Recursive:
        m_options.recursive = true;
        break;
    case Action::GitExternal:
        m_options.git_external = true;
        break;
    case Action::Exclude:
        m_options.excludes.push_back(std::move(*value));
        break;
    case Action::Label:
        m_options.labels.push_back(std::move(*value));
        break;
    case Action::Context:
        // parse_decimal already succeeded in the Number check, so the dereference holds; the text
        // is parsed a second time to store it.
        m_options.context = *sys::parse_decimal(*value);
        break;
    case Action::Width:
        m_options.width = *sys::parse_decimal(*value);
        break;
    case Action::Color:
        if (*value == "auto")
            m_options.color = ColorMode::Auto;
        else if (*value == "always")
            m_options.color = ColorMode::Always;
        else if (*value == "never")
            m_options.color = ColorMode::Never;
        else
            return fail(m_texts.bad_color(*value));
        break;
    // Lang only validates here; its value is not stored in CliOptions.
    case Action::Lang:
        break;
    case Action::Help:
        return Step::Help;
    case Action::Version:
        return Step::Version;
    }
    return Step::Continue;
}

// "--width=80" splits into name "width" and value "80". Without "=", an option that takes a value
// consumes the next argument. An inline value on a Flag, as in "--quiet=1", is dropped.
Step Parser::long_option(std::string_view body) {
    std::string_view name = body;
    std::optional<std::string> inline_value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        inline_value = std::string(body.substr(eq + 1));
    }
    for (const LongOption& opt : long_options) {
        if (opt.name != name)
            continue;
        std::optional<std::string> value;
        if (opt.kind != Kind::Flag)
            value = inline_value ? std::move(inline_value) : take_next();
        return apply(opt.action, opt.kind, opt.shown, std::move(value));
    }
    // The message names only the part before any "=".
    return fail(m_texts.unknown_option("--" + std::string(name)));
}

// Flags combine, as in "-yw". An option that takes a value uses the rest of the cluster or the
// next argument, so "-U5" and "-U 5" both give 5, and "-wx*.log" sets w and excludes "*.log".
// next_char decodes whole characters, so an unknown multibyte one is shown whole.
Step Parser::short_cluster(std::string_view body) {
    std::size_t pos = 0;
    while (pos < body.size()) {
        std::size_t start = pos;
        char32_t c = next_char(body, pos);
        const ShortOption* found = nullptr;
        for (const ShortOption& opt : short_options) {
            if (static_cast<char32_t>(opt.ch) == c)
                found = &opt;
        }
        if (found == nullptr)
            return fail(m_texts.unknown_option("-" + std::string(body.substr(start, pos - start))));
        std::optional<std::string> value;
        if (found->kind != Kind::Flag) {
            if (pos < body.size()) {
                value = std::string(body.substr(pos));
                pos = body.size();
            } else {
                value = take_next();
            }
        }
        const std::string shown = std::string("-") + found->ch;
        Step step = apply(found->action, found->kind, shown, std::move(value));
        if (step != Step::Continue)
            return step;
    }
    return Step::Continue;
}

ParseOutcome Parser::run() {
    bool only_paths = false;
    for (m_index = 0; m_index < m_args.size(); ++m_index) {
        const OsString& raw = m_args[m_index];
        std::string arg = to_text(raw);
        Step step = Step::Continue;
        // A lone "-" and any argument not starting with '-' are paths, and after "--" every
        // argument is a path.
        if (only_paths || arg.size() < 2 || arg[0] != '-') {
            m_options.paths.push_back(raw);
        } else if (arg == "--") {
            only_paths = true;
        } else if (arg.starts_with("--")) {
            step = long_option(std::string_view(arg).substr(2));
        } else {
            step = short_cluster(std::string_view(arg).substr(1));
        }
        switch (step) {
        case Step::Continue:
            break;
        case Step::Help:
            return ParseHelp{};
        case Step::Version:
            return ParseVersion{};
        case Step::Error:
            return ParseError{std::move(m_error)};
        }
    }

    // --git-external accepts 1, 7 or 9 paths; otherwise exactly two are needed, and the message
    // depends on -r.
    const std::size_t n = m_options.paths.size();
    if (m_options.git_external) {
        if (n != 1 && n != 7 && n != 9)
            return ParseError{m_texts.git_external_arg_count(n)};
    } else if (n != 2) {
        return ParseError{m_options.recursive ? m_texts.need_two_folders(n) : m_texts.need_two_files(n)};
    }
    // "-" may stand for at most one side and cannot be used with -r.
    std::size_t stdin_count = 0;
    for (const OsString& p : m_options.paths)
        stdin_count += p == "-" ? 1 : 0;
    if (stdin_count > 1)
        return ParseError{std::string(m_texts.stdin_one_side_only)};
    if (m_options.recursive && stdin_count > 0)
        return ParseError{std::string(m_texts.stdin_not_with_folders)};
    if (m_options.labels.size() > 2)
        return ParseError{std::string(m_texts.too_many_labels)};
    // A width below 20 is rejected; for example "-W 19" fails and "-W 20" passes.
    if (m_options.width && *m_options.width < 20)
        return ParseError{std::string(m_texts.width_too_small)};
    return ParseRun{std::move(m_options)};
}

} // namespace

// Each call parses with a fresh Parser, so no state carries over between calls.
ParseOutcome parse_options(const std::vector<OsString>& args, const catalog::CliTexts& texts) {
    return Parser(args, texts).run();
}

} // namespace tavlo::cli
