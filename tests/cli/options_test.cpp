// The command line: language scan, option values, repeats, validation order and the three outputs
// that are not a comparison (help, version, refusal).

#include "cli/options.hpp"
#include "cli_test_support.hpp"

#include <gtest/gtest.h>

namespace tavlo::cli {
namespace {

using catalog::Lang;
using testing::plain_env;
using testing::run;

const catalog::CliTexts& en = catalog::cli_texts(Lang::en);

// Parses with the English texts and expects a run. A refusal, help or version adds a failure and
// gives back default options, so the calling test goes on to its next checks instead of stopping.
CliOptions parsed(const std::vector<std::string>& args) {
    ParseOutcome outcome = parse_options(args, en);
    if (auto* error = std::get_if<ParseError>(&outcome))
        ADD_FAILURE() << "refused: " << error->message;
    EXPECT_TRUE(std::holds_alternative<ParseRun>(outcome));
    auto* ok = std::get_if<ParseRun>(&outcome);
    return ok ? ok->options : CliOptions{};
}

// Expects a refusal and returns its message. If parsing is accepted, the failure is recorded and
// the empty string comes back, which then also fails the message comparison.
std::string refusal(const std::vector<std::string>& args, Lang lang = Lang::en) {
    ParseOutcome outcome = parse_options(args, catalog::cli_texts(lang));
    auto* error = std::get_if<ParseError>(&outcome);
    EXPECT_NE(error, nullptr);
    return error ? error->message : "";
}

// The language is chosen before the full parse, so that messages about any other option can
// already be translated. A value that names no known language, or a missing value, falls back to
// the OS language.
TEST(ScanLang, PicksTheLastValueBeforeTheSeparator) {
    struct Case {
        std::vector<std::string> args;
        Lang os;
        Lang want;
    };
    const Case cases[] = {
        {{"a", "b"}, Lang::ja, Lang::ja},
        {{"--lang", "nl", "a", "b"}, Lang::en, Lang::nl},
        {{"--lang=PT_br", "a", "b"}, Lang::en, Lang::pt_br},
        {{"--lang", "nl", "--lang=ko"}, Lang::en, Lang::ko},
        {{"--lang", "xx", "a", "b"}, Lang::ja, Lang::ja}, // bad value: the OS language
        {{"a", "--lang"}, Lang::zh_cn, Lang::zh_cn},      // no value at all
        {{"--", "--lang", "nl"}, Lang::en, Lang::en},     // the scan stops at "--"
        {{"--lang", "--", "x"}, Lang::ko, Lang::ko},      // "--" taken as the value, which is bad
        {{"-x", "--lang=nl", "a"}, Lang::en, Lang::nl},   // the scan does not know about -x's value
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan_lang(c.args, c.os), c.want) << ::testing::PrintToString(c.args);
}

TEST(ParseOptions, ReadsValuesInEveryForm) {
    // An attached value ends the cluster. "-xw" makes "w" an exclude pattern rather than the -w
    // flag, while "-wU5" sets -w and then gives -U the rest of the cluster, "5".
    CliOptions o = parsed({"-x*.log", "-xw", "-wU5", "a", "b"});
    EXPECT_EQ(o.excludes, (std::vector<std::string>{"*.log", "w"}));
    EXPECT_TRUE(o.ignore_whitespace);
    EXPECT_EQ(o.context, 5u);

    // An option that takes a value consumes the next argument even when it looks like an option,
    // so "-w" becomes a pattern and whitespace is still compared.
    o = parsed({"-x", "-w", "a", "b"});
    EXPECT_EQ(o.excludes, (std::vector<std::string>{"-w"}));
    EXPECT_FALSE(o.ignore_whitespace);

    // "--label=" stores an empty label rather than none. "--" right after --exclude is that
    // option's value, not the separator, so "a" and "b" are still the paths.
    o = parsed({"--label=", "--exclude", "--", "a", "b"});
    EXPECT_EQ(o.labels, (std::vector<std::string>{""}));
    EXPECT_EQ(o.excludes, (std::vector<std::string>{"--"}));

    // A leading "+" is accepted in numbers, --colour is read as --color, and an "=no" attached to
    // the --hex flag is not read, so hex is still on.
    o = parsed({"-U+5", "--width", "+40", "--hex=no", "--colour=never", "a", "b"});
    EXPECT_EQ(o.context, 5u);
    EXPECT_EQ(o.width, 40u);
    EXPECT_TRUE(o.hex);
    EXPECT_EQ(o.color, ColorMode::Never);

    o = parsed({"-W", "20", "--ignore-all-space", "--ignore-case", "--strict", "a", "b"});
    EXPECT_EQ(o.width, 20u);
    EXPECT_TRUE(o.ignore_whitespace && o.ignore_case && o.strict);
}

TEST(ParseOptions, PathsKeepTheirBytesAndOrder) {
    // After "--" everything is a path; "-" alone and the empty argument are paths; bytes stay unconverted.
    EXPECT_EQ(parsed({"--", "-y", "dir\xff"}).paths, (std::vector<std::string>{"-y", "dir\xff"}));
    // "-w" between the paths is still an option and is removed from the path list.
    EXPECT_EQ(parsed({"", "-w", "-"}).paths, (std::vector<std::string>{"", "-"}));
    // Options may sit between paths, and the paths keep their given order, "b" before "a".
    EXPECT_EQ(parsed({"-r", "b", "-i", "a"}).paths, (std::vector<std::string>{"b", "a"}));
    // The path count after "--": '-- --lang nl' is two paths.
    EXPECT_EQ(parsed({"--", "--lang", "nl"}).paths.size(), 2u);
}

TEST(ParseOptions, LaterValuesReplaceEarlierOnesAndListsAccumulate) {
    // Of -y, --stat, -q and -u the last wins, giving Unified. -U1 then -U 7 gives 7, and -W30 then
    // --width=25 gives 25, while each -x and --exclude adds to the list.
    CliOptions o = parsed({"-y", "--stat", "-q", "-u", "--color=always", "--color", "auto", "-U1", "-U", "7",
                           "-W30", "--width=25", "-L", "l", "-x", "p", "--exclude=q", "a", "b"});
    EXPECT_EQ(o.format, OutputFormat::Unified);
    EXPECT_EQ(o.color, ColorMode::Auto);
    EXPECT_EQ(o.context, 7u);
    EXPECT_EQ(o.width, 25u);
    EXPECT_EQ(o.labels, (std::vector<std::string>{"l"}));
    EXPECT_EQ(o.excludes, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(parsed({"--side-by-side", "a", "b"}).format, OutputFormat::SideBySide);
    EXPECT_EQ(parsed({"--brief", "a", "b"}).format, OutputFormat::Quiet);
}

TEST(ParseOptions, RefusesWithTheMessageOfTheFirstProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Parsing errors are checked first and then validation. Unknown long options are never
    // completed from a prefix ("--he"), and only the part before "=" is named. In a cluster the
    // unknown letter is named alone ("-wZ"). A byte that is not UTF-8 is shown as U+FFFD. A number
    // takes no sign but "+", no spaces and no value that overflows.
    const Case cases[] = {
        {{"--hexx", "a", "b"}, "unknown option: --hexx"},
        {{"--he", "a", "b"}, "unknown option: --he"},
        {{"--foo=bar", "a", "b"}, "unknown option: --foo"},
        {{"--Hex", "a", "b"}, "unknown option: --Hex"},
        {{"-wZ", "a", "b"}, "unknown option: -Z"},
        {{"-3", "a", "b"}, "unknown option: -3"},
        {{"-\xc3\xa9", "a", "b"}, "unknown option: -\xc3\xa9"},
        {{"-\xff", "a", "b"}, "unknown option: -\xef\xbf\xbd"},
        {{"--bogus", "-h"}, "unknown option: --bogus"},
        {{"--context=", "a", "b"}, "the value '' of --context is not a number"},
        {{"-U-1", "a", "b"}, "the value '-1' of -U is not a number"},
        {{"--width= 40", "a", "b"}, "the value ' 40' of --width is not a number"},
        {{"-W", "+", "a", "b"}, "the value '+' of -W is not a number"},
        {{"-U", "3x", "a", "b"}, "the value '3x' of -U is not a number"},
        {{"-U", "99999999999999999999999", "a", "b"},
         "the value '99999999999999999999999' of -U is not a number"},
        {{"a", "b", "--context"}, "--context requires a number"},
        {{"a", "b", "-W"}, "-W requires a number"},
        {{"a", "b", "-x"}, "-x requires a value"},
        {{"a", "b", "--label"}, "--label requires a value"},
        {{"--colour=Always", "a", "b"}, "--color must be auto, always or never (given: Always)"},
        {{"a", "b", "--color"}, "--color must be auto, always or never (given: none)"},
        {{"--lang", "xx", "a", "b"}, "--lang must be one of ja, en, nl, pt-BR, zh-CN, ko (given: xx)"},
        {{"a", "b", "--lang"}, "--lang must be one of ja, en, nl, pt-BR, zh-CN, ko (given: none)"},
        {{"--lang= en", "a", "b"}, "--lang must be one of ja, en, nl, pt-BR, zh-CN, ko (given:  en)"},
        // Validation, in its order.
        {{"a"}, "give the two files to compare (1 given)"},
        {{"-r", "a"}, "give the two folders to compare (1 given)"},
        {{"-r", "a", "b", "c"}, "give the two folders to compare (3 given)"},
        {{"--git-external", "a", "b"}, "--git-external needs the 7 arguments that git passes (2 given)"},
        {{"--git-external", "-r", "a", "b", "c", "d", "e", "f", "g", "h"},
         "--git-external needs the 7 arguments that git passes (8 given)"},
        {{"-", "-"}, "standard input (-) can be used for only one side"},
        {{"-r", "-", "-", "-L", "1", "-L", "2", "-L", "3"},
         "standard input (-) can be used for only one side"},
        {{"-r", "-", "dir"}, "standard input (-) cannot be used when comparing folders (-r)"},
        {{"-L", "1", "-L", "2", "-L", "3", "-W", "5", "a", "b"},
         "--label can be given at most twice (the first for the left, the second for the right)"},
        {{"-W", "19", "a", "b"}, "--width must be 20 or more"},
        {{"-W", "0", "a"}, "give the two files to compare (1 given)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.args), c.message) << ::testing::PrintToString(c.args);
}

TEST(ParseOptions, HelpAndVersionStopTheLoop) {
    // Help and version end parsing as soon as they are read. "--bogus" after -h, and the too small
    // width 1 after -V, are never looked at, and a value attached to --version is ignored.
    EXPECT_TRUE(std::holds_alternative<ParseHelp>(parse_options({"-h", "--bogus"}, en)));
    EXPECT_TRUE(std::holds_alternative<ParseHelp>(parse_options({"-wh"}, en)));
    EXPECT_TRUE(std::holds_alternative<ParseVersion>(parse_options({"-V", "-W", "1"}, en)));
    EXPECT_TRUE(std::holds_alternative<ParseVersion>(parse_options({"a", "--version=x"}, en)));
    EXPECT_TRUE(std::holds_alternative<ParseHelp>(parse_options({"--help"}, en)));
    // Before the help request, an error wins.
    EXPECT_TRUE(std::holds_alternative<ParseError>(parse_options({"-U", "x", "--help"}, en)));
}

TEST(RunCli, HelpVersionAndRefusalOutputs) {
    // The whole command runs in-process. Help and version exit with 0 on standard output, and a
    // refusal exits with 2 on standard error followed by a pointer to --help.
    CliOutput help = run({"--lang", "ja", "--help"});
    EXPECT_EQ(help.exit_code, 0u);
    EXPECT_EQ(help.stderr, "");
    EXPECT_TRUE(help.stdout.starts_with("使い方: tavlo-cli"));
    EXPECT_TRUE(
        help.stdout.ends_with("例:\n"
                              "  tavlo-cli old.txt new.txt\n"
                              "  tavlo-cli -y -w old.txt new.txt\n"
                              "  tavlo-cli --strict old.txt new.txt\n"
                              "  tavlo-cli -r -x target -x \"*.log\" before/ after/\n"
                              "  tavlo-cli --hex old.bin new.bin\n"
                              "  git show HEAD:README.md | tavlo-cli -L README.md@HEAD - README.md\n"));

    CliOutput version = run({"-V"});
    EXPECT_EQ(version.stdout, "tavlo-cli 0.2.0\n");
    EXPECT_EQ(version.exit_code, 0u);

    // A valid --lang already translates the refusal of a later unknown option.
    CliOutput nl = run({"--lang", "nl", "--bogus"});
    EXPECT_EQ(nl.stdout, "");
    EXPECT_EQ(nl.stderr, "tavlo-cli: onbekende optie: --bogus\nZie tavlo-cli --help voor details.\n");
    EXPECT_EQ(nl.exit_code, 2u);

    // A bad --lang is reported in the OS language.
    CliEnv env = plain_env();
    // env.lang stands for the OS language. Because "xx" is not a valid language, the message about
    // it is given in Japanese, the OS language.
    env.lang = Lang::ja;
    CliOutput bad = run({"--lang", "xx", "a", "b"}, env);
    EXPECT_EQ(bad.stderr,
              "tavlo-cli: --lang には ja・en・nl・pt-BR・zh-CN・ko のどれかを指定してください (指定: xx)\n"
              "詳しくは tavlo-cli --help を見てください\n");
    EXPECT_EQ(bad.exit_code, 2u);
}

} // namespace
} // namespace tavlo::cli
