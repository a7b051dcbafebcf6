/*
 * Tests for reading and writing the settings record. parse_settings_json takes a JSON record in
 * object form or in positional array form and rejects the whole text on any fault.
 * parse_legacy_settings reads only the "settings" entry of the older file, a RON record held in a
 * JSON string. serialize_settings writes a fixed layout that parses back to an equal value.
 * Settings::load and save run against a private APPDATA set up by the SettingsDir fixture, where
 * load falls back from settings.json to data/app.ron and then to defaults, and a save first keeps
 * an unusable file under a free backup name.
 */
#include "app/settings/json_reader.hpp"
#include "app/settings/ron_reader.hpp"
#include "app/settings/settings.hpp"
#include "app/settings/stored_file.hpp"
#include "app/settings/writer.hpp"
#include "sys/fs.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/sys/no_dac_override.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using tavlo::app::CompareOptions;
using tavlo::app::Settings;
using tavlo::catalog::Lang;
namespace app = tavlo::app;
namespace fs = std::filesystem;

namespace {

// Runs `write` with the process's file size limit at `bytes`, so that a write past it fails part way, as on a
// full disk; the limit is restored afterwards.
template <typename Write> void with_file_size_limit(rlim_t bytes, Write write) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of the signal
    // ending the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered; the hard limit stays as it was, so the saved limit can be
    // set back afterwards.
    rlimit small = saved;
    small.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
}

// A private settings location: APPDATA points into a fresh temporary folder.
class SettingsDir : public ::testing::Test {
protected:
    // Settings are looked up under APPDATA, so every load and save in these tests works below
    // m_root/Tavlo.
    void SetUp() override { setenv("APPDATA", m_root.c_str(), 1); }
    void TearDown() override { unsetenv("APPDATA"); }
    // Goes through the scratch helper, which creates any missing folders such as Tavlo/data on the
    // way.
    void write(const std::string& rel, const std::string& text) { m_scratch.file("Tavlo/" + rel, text); }
    std::string read_json() { return read("settings.json"); }
    std::string read(const std::string& rel) {
        auto bytes = tavlo::sys::read_file(m_root + "/Tavlo/" + rel);
        // An absent file reads as "<missing>", so a failed comparison shows that the file was not
        // there instead of showing an empty string.
        return bytes ? *bytes : std::string("<missing>");
    }
    // The names in the settings folder, sorted.
    std::vector<std::string> names() {
        // Sorting makes the comparison independent of the order the directory iterator returns.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(m_root + "/Tavlo"))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    const tavlo::test_support::ScratchFolder m_scratch{"tavlo-settings"};
    // m_root is declared after m_scratch, so the scratch folder exists before its path is read
    // here.
    const std::string m_root = m_scratch.path().string();
};

Settings with_locale(Lang lang) {
    Settings s;
    s.locale = lang;
    return s;
}

} // namespace

TEST(SettingsJson, AcceptsTheRecordInObjectAndArrayForm) {
    // Every field differs from its default, so a field the parser skips or mixes up makes the
    // comparison fail.
    Settings full;
    // The first option is ignore_whitespace and the second ignore_case, the order in which they
    // are written.
    full.options = {true, false};
    full.only_differences = true;
    full.excludes = "a\"b";
    full.dark = false;
    full.locale = Lang::pt_br;
    struct Case {
        const char* text;
        Settings expected;
    } cases[] = {
        {"{}", Settings{}},
        {" []\r\n\t", Settings{}},
        {R"({"locale": "nl"})", with_locale(Lang::nl)},
        {R"({"version": 3, "extra": {"x": [1, {"y": null}]}, "locale": "nl"})", with_locale(Lang::nl)},
        {R"({"locale": null, "dark": null})", Settings{}},
        {R"({"locale":"pt-BR","dark":false,"excludes":"a\"b","only_differences":true,
             "options":{"ignore_case":false,"ignore_whitespace":true,"other":1}})",
         full},
        {R"([[true, false], true, false, "a\"b", false, "pt-BR"])", full},
    };
    for (const Case& c : cases) {
        auto got = app::parse_settings_json(c.text);
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

TEST(SettingsJson, RejectsTheWholeFile) {
    const char* cases[] = {
        "",
        "\xEF\xBB\xBF{}",
        R"({"options": {"ignore_whitespace": true}})",
        R"({"options": {"ignore_whitespace": true, "ignore_case": false, "ignore_case": true}})",
        R"({"options": [true]})",
        R"({"locale": "pt-br"})",
        R"({"locale": "fr"})",
        R"({"dark": true, "dark": false})",
        R"({"dark": true,})",
        "{} {}",
        "{} x",
        R"({"only_differences": null})",
        R"({"only_differences": 1})",
        R"({"excludes": 5})",
        R"([[false, false], false, false, "", null, null, 7])",
        R"({"excludes": "\xff"})",
        "\"text\"",
        "3",
    };
    for (const char* text : cases)
        EXPECT_FALSE(app::parse_settings_json(text)) << text;
}

// A NUL is no end of the text: what follows it counts, and JSON has no place for one anywhere.
TEST(SettingsFile, ANulByteRejectsTheFileInBothForms) {
    using namespace std::string_literals;
    const std::string json[] = {
        "{\"locale\":\"nl\"}\0"s,
        "{\"locale\":\"nl\"}\0 {\"locale\":\"ko\"}"s,
        "{\"locale\":\"nl\"\0}"s,
        "{\"excludes\": \"a\0b\"}"s,
    };
    for (const std::string& text : json)
        EXPECT_FALSE(app::parse_settings_json(text)) << text.size();
    const std::string ron[] = {
        R"x({"settings": "(locale: Some(nl))"})x"s + "\0"s,
        R"x({"settings": "(locale: Some(nl))"})x"s + "\0 x"s,
        "{\"settings\": \"(locale: Some(nl))\0\"}"s, // after the record, inside its string
    };
    for (const std::string& text : ron)
        EXPECT_FALSE(app::parse_legacy_settings(text)) << text.size();
    // Whitespace is all that may follow.
    EXPECT_EQ(app::parse_settings_json("{\"locale\":\"nl\"} \t\r\n"), with_locale(Lang::nl));
    EXPECT_EQ(app::parse_legacy_settings(R"x({"settings": "(locale: Some(nl))"} )x"), with_locale(Lang::nl));
}

TEST(SettingsJson, NumbersAreOnlyCheckedForTheirForm) {
    // Numbers beyond a double's range under keys that name no field do not spoil the file.
    const char* accepted[] = {
        R"({"version": 1e309, "locale": "nl"})",
        R"({"big": 100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000, "locale": "nl"})",
        R"({"list": [-1.5E+400, 0, -0, 0.25e-5000], "locale": "nl"})",
        R"({"e": {"1e309": 2e400}, "locale": "nl"})",
    };
    for (const char* text : accepted)
        EXPECT_EQ(app::parse_settings_json(text), with_locale(Lang::nl)) << text;
    const char* rejected[] = {
        R"({"dark": 1e309})",           R"({"v": 01, "locale": "nl"})", R"({"v": 1., "locale": "nl"})",
        R"({"v": -, "locale": "nl"})",  R"({"v": 1e, "locale": "nl"})", R"({"v": 1-2, "locale": "nl"})",
        R"({"v": +1, "locale": "nl"})", R"({"v": .5, "locale": "nl"})",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(app::parse_settings_json(text)) << text;
    // Digits inside strings are text, escaped quotes included.
    Settings s;
    // The escaped quotes and backslash must not end the string early, and the digit runs in it
    // stay text.
    s.excludes = "1e309,\"-2\",\\3";
    EXPECT_EQ(app::parse_settings_json(app::serialize_settings(s)), s);
}

TEST(SettingsJson, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    auto nested = [](std::size_t depth) {
        // Makes depth brackets of nesting under the unknown key "deep", followed by a valid
        // locale.
        return "{\"deep\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"locale\": \"nl\"}";
    };
    // At depth 100 the nesting is accepted and the locale is still read, so the limit lies between
    // 100 and 300,000.
    EXPECT_EQ(app::parse_settings_json(nested(100)), with_locale(Lang::nl));
    EXPECT_FALSE(app::parse_settings_json(nested(300'000)));
    // The same depth reached with nested objects instead of arrays is refused as well.
    std::string objects = "{\"locale\": \"nl\", \"deep\": ";
    for (int i = 0; i < 300'000; ++i)
        objects += "{\"a\": ";
    objects += "null" + std::string(300'000, '}') + "}";
    EXPECT_FALSE(app::parse_settings_json(objects));
}

TEST(SettingsJson, WritesTheFixedLayoutAndReadsItBack) {
    // The layout is fixed, with two-space indents, the written field order, null for an unset dark
    // or locale, and no newline after the closing brace.
    EXPECT_EQ(app::serialize_settings(Settings{}), "{\n"
                                                   "  \"options\": {\n"
                                                   "    \"ignore_whitespace\": false,\n"
                                                   "    \"ignore_case\": false\n"
                                                   "  },\n"
                                                   "  \"only_differences\": false,\n"
                                                   "  \"collapse_unchanged\": false,\n"
                                                   "  \"excludes\": \"\",\n"
                                                   "  \"dark\": null,\n"
                                                   "  \"locale\": null\n"
                                                   "}");
    Settings s;
    s.options.ignore_case = true;
    s.collapse_unchanged = true;
    s.excludes = "say \"hi\"\t\\\x01\x7f 日本";
    s.dark = true;
    s.locale = Lang::zh_cn;
    const std::string text = app::serialize_settings(s);
    EXPECT_NE(text.find(R"("excludes": "say \"hi\"\t\\\u0001)"
                        "\x7f 日本\""),
              std::string::npos)
        << text;
    // The locale is written in its tagged form, for example zh_cn as "zh-CN".
    EXPECT_NE(text.find("\"dark\": true,\n  \"locale\": \"zh-CN\"\n}"), std::string::npos);
    EXPECT_EQ(app::parse_settings_json(text), s);
}

TEST(SettingsRon, ReadsTheSettingsEntryOfTheOlderFile) {
    Settings dark;
    dark.dark = true;
    Settings full;
    full.options = {true, true};
    full.excludes = "*.o";
    full.locale = Lang::zh_cn;
    struct Case {
        const char* text;
        std::optional<Settings> expected;
    } cases[] = {
        {R"x({"settings": "(dark: Some(true))"})x", dark},
        {R"x({"other": "x", "settings": "(dark: None)", "settings": "(dark: Some(true))",})x", dark},
        {"// saved state\n{ /* window */ \"window\": \"(1, 2)\", \"settings\": "
         "r#\"Settings(options: CompareOptions(ignore_whitespace: true, ignore_case: true), excludes: "
         "\"*.o\", "
         "locale: Some(r#zh-CN),)\"#}",
         full},
        {R"x({"settings": "#![enable(implicit_some)]\n(dark: true)"})x", dark},
        {R"x({"settings": "()"})x", Settings{}},
        // rejected
        {R"x({"settings": (dark: Some(true))})x", std::nullopt},
        {R"x({"settings": "(dark: true)"})x", std::nullopt},
        {R"x({"settings": "(options: (ignore_case: true))"})x", std::nullopt},
        {R"x({"settings": "(dark: None, dark: None)"})x", std::nullopt},
        {R"x({"settings": "(locale: Some(fr))"})x", std::nullopt},
        {R"x({"settings": "Other(dark: None)"})x", std::nullopt},
        {R"x({"settings": "(dark: None) x"})x", std::nullopt},
        {R"x({"window": 3, "settings": "()"})x", std::nullopt},
        {R"x({"window": "()"})x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::parse_legacy_settings(c.text), c.expected) << c.text;
}

TEST_F(SettingsDir, RejectedJsonFallsBackToTheOlderFileAndTheNextSaveWritesJson) {
    // The duplicate key makes the JSON file unusable, so load has to take dark from the older
    // file.
    write("settings.json", R"x({"dark": true, "dark": true})x");
    write("data/app.ron", R"x({"settings": "(dark: Some(true))"})x");
    Settings s = Settings::load();
    EXPECT_EQ(s.dark, true);
    s.save();
    const std::string first = read_json();
    EXPECT_NE(first.find("\"dark\": true"), std::string::npos);
    // The saved JSON ends at its closing brace, matching the fixed layout.
    EXPECT_NE(first.back(), '\n');
    // A second save of the same value leaves the file byte for byte the same.
    s.save();
    EXPECT_EQ(read_json(), first);
    // Saving never removes the older file; the JSON file is used from now on because it is read
    // first.
    EXPECT_TRUE(fs::exists(m_root + "/Tavlo/data/app.ron"));
    EXPECT_EQ(Settings::load(), s);
}

TEST_F(SettingsDir, AFileThatIsNotRegularCountsAsAbsent) {
    write("data/app.ron", R"x({"settings": "(dark: Some(true))"})x");
    const std::string json = m_root + "/Tavlo/settings.json";
    // A FIFO without a writer must not hang the start; a device must not be read for ever.
    ASSERT_EQ(::mkfifo(json.c_str(), 0600), 0);
    EXPECT_EQ(Settings::load().dark, true);
    fs::remove(json);
    fs::create_symlink("/dev/zero", json);
    EXPECT_EQ(Settings::load().dark, true);
    // The next save puts a file in the link's place and leaves the device alone.
    Settings s;
    s.locale = Lang::ko;
    s.save();
    // The link is replaced by a regular file rather than written through to the device.
    EXPECT_FALSE(fs::is_symlink(json));
    EXPECT_EQ(Settings::load(), s);
}

TEST_F(SettingsDir, AnUnusableFileIsKeptOnceBeforeTheFirstSaveReplacesIt) {
    // The comment and the trailing comma make the file unusable, so load gives the defaults, since
    // there is no older file to fall back on.
    const std::string hand_edited = "{\n  \"locale\": \"nl\", // my language\n}";
    write("settings.json", hand_edited);
    Settings s = Settings::load();
    EXPECT_EQ(s, Settings{});
    s.dark = true;
    s.save();
    EXPECT_EQ(Settings::load(), s);
    auto kept = tavlo::sys::read_file(m_root + "/Tavlo/settings.json.bak");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, hand_edited);
    // The second save finds a usable file, so it does not touch the backup that already holds the
    // hand-edited bytes.
    s.dark = false;
    s.save();
    EXPECT_EQ(tavlo::sys::read_file(m_root + "/Tavlo/settings.json.bak").value(), hand_edited);
    EXPECT_EQ(Settings::load(), s);
}

TEST_F(SettingsDir, AFileWithANulAfterItsValueIsKeptAndReplacedLikeAnyUnusableOne) {
    // The length 16 keeps the trailing NUL, which a plain C-string literal would cut off.
    const std::string unusable = std::string("{\"locale\":\"nl\"}\0", 16);
    write("settings.json", unusable);
    Settings s = Settings::load();
    EXPECT_EQ(s, Settings{});
    s.save();
    EXPECT_EQ(read("settings.json.bak"), unusable);
    // The replaced file holds exactly the fixed-layout record, with nothing of the old bytes left.
    EXPECT_EQ(read_json(), app::serialize_settings(Settings{}));
}

TEST_F(SettingsDir, AnUnusableFileIsKeptUnderTheFirstFreeBackupName) {
    const std::string unusable = "{\"locale\": \"nl\",}";
    struct Case {
        // Each user-made backup holds its own name as content, so the test can check that none of
        // them was overwritten.
        std::vector<std::string> backups; // made by the user beforehand, each holding its own name
        std::string kept_as;
    } cases[] = {
        {{}, "settings.json.bak"},
        {{"settings.json.bak"}, "settings.json.bak.1"},
        {{"settings.json.bak", "settings.json.bak.1"}, "settings.json.bak.2"},
        {{"settings.json.bak.1"}, "settings.json.bak"},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_root + "/Tavlo");
        write("settings.json", unusable);
        for (const std::string& backup : c.backups)
            write(backup, backup);
        const Settings s = with_locale(Lang::ko);
        s.save();
        EXPECT_EQ(Settings::load(), s) << c.kept_as;
        EXPECT_EQ(read(c.kept_as), unusable) << c.kept_as;
        for (const std::string& backup : c.backups)
            EXPECT_EQ(read(backup), backup) << c.kept_as;
        // Exactly one new name per round: the user's backups, settings.json and the one kept copy.
        EXPECT_EQ(names().size(), c.backups.size() + 2) << c.kept_as;
    }
}

TEST_F(SettingsDir, ABackupThatAlreadyIsTheFileIsNotMadeAgain) {
    // What a save that stopped between keeping and replacing leaves behind.
    write("settings.json", "[1]");
    // The hard link makes .bak the same file as settings.json, as if an earlier save had kept it
    // and then stopped.
    fs::create_hard_link(m_root + "/Tavlo/settings.json", m_root + "/Tavlo/settings.json.bak");
    const Settings s = with_locale(Lang::en);
    s.save();
    EXPECT_EQ(Settings::load(), s);
    EXPECT_EQ(read("settings.json.bak"), "[1]");
    // No .bak.1 appears, and the linked .bak still holds the old bytes, so the save did not write
    // into the shared file.
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
}

TEST_F(SettingsDir, TheBackupOfALinkedFileHoldsItsTarget) {
    const std::string elsewhere = m_root + "/dotfiles/settings.json";
    fs::create_directories(m_root + "/dotfiles");
    ASSERT_TRUE(tavlo::sys::write_file(elsewhere, "{\"dark\": 1}"));
    fs::create_directories(m_root + "/Tavlo");
    // The link's target holds an unusable record, since dark does not take a number.
    fs::create_symlink(elsewhere, m_root + "/Tavlo/settings.json");
    const Settings s = with_locale(Lang::nl);
    s.save();
    EXPECT_EQ(app::parse_settings_json(tavlo::sys::read_file(elsewhere).value()), s);
    // The backup is a regular file holding the target's bytes, not a copy of the link.
    EXPECT_FALSE(fs::is_symlink(m_root + "/Tavlo/settings.json.bak"));
    EXPECT_EQ(read("settings.json.bak"), "{\"dark\": 1}");
}

TEST_F(SettingsDir, AFailedSaveLeavesNoBackupBehind) {
    const std::string unusable = "{\"dark\": 1}";
    write("settings.json", unusable);
    Settings s;
    s.excludes = std::string(4096, 'x');
    // The record is over 4096 bytes and the limit is 1024, so both saves fail part way.
    with_file_size_limit(1024, [&] {
        s.save();
        s.save();
    });
    // A failed save removes the backup it made, so no .bak is left behind even after two tries.
    EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(read_json(), unusable);
    // Without the limit the save goes through and keeps the unusable file as the backup.
    s.save();
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
    EXPECT_EQ(read("settings.json.bak"), unusable);
    EXPECT_EQ(Settings::load(), s);
}

TEST_F(SettingsDir, AFileThatCannotBeReadIsNeitherUsedNorReplaced) {
    // Mode 0 only hides the file from a process that honours permissions, so the test needs that
    // override dropped.
    tavlo::test_support::NoDacOverride ordinary_user;
    if (!ordinary_user.ok())
        GTEST_SKIP() << "running as root without the means to drop the permission override";
    const std::string stored = "{\"locale\": \"nl\"}";
    write("settings.json", stored);
    write("data/app.ron", R"x({"settings": "(dark: Some(true))"})x");
    const std::string json = m_root + "/Tavlo/settings.json";
    // With no read permission, load must skip this file and fall back to the older one.
    ASSERT_EQ(::chmod(json.c_str(), 0), 0);
    Settings s = Settings::load();
    EXPECT_EQ(s.dark, true);
    // The locale stored in the unreadable file must not be used.
    EXPECT_EQ(s.locale, std::nullopt);
    s.locale = Lang::ko;
    s.save();
    struct stat st {};
    ASSERT_EQ(::stat(json.c_str(), &st), 0);
    // The save neither replaced the file nor changed its mode, and made no backup.
    EXPECT_EQ(st.st_mode & 07777, 0u);
    ASSERT_EQ(::chmod(json.c_str(), 0600), 0);
    EXPECT_EQ(read_json(), stored);
    EXPECT_EQ(names(), (std::vector<std::string>{"data", "settings.json"}));
}

TEST_F(SettingsDir, AFileLargerThanTheBoundIsNotUsedAndIsKeptAtTheNextSave) {
    // Each case sets settings.json to an exact size around this bound, or far above it.
    const std::uint64_t bound = app::settings_file::max_file_size;
    const std::string record = "{\"locale\": \"nl\"}";
    struct Case {
        const char* what;
        std::uint64_t size;
        bool blanks; // the record followed by blanks; else a sparse file of zeros
        bool used;
    } cases[] = {
        {"a record padded to the bound", bound, true, true},
        {"a record padded one byte past it", bound + 1, true, false},
        {"a sparse file of 30 GiB", std::uint64_t(30) << 30, false, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_root + "/Tavlo");
        write("data/app.ron", R"x({"settings": "(dark: Some(true))"})x");
        const std::string json = m_root + "/Tavlo/settings.json";
        {
            // With blanks, the record is padded up to the size; otherwise the file is empty and
            // the truncate below extends it with zeros to a sparse file.
            std::string bytes = c.blanks ? record + std::string(c.size - record.size(), ' ') : std::string();
            ASSERT_TRUE(tavlo::sys::write_file(json, bytes)) << c.what;
            ASSERT_EQ(::truncate(json.c_str(), static_cast<off_t>(c.size)), 0) << c.what;
        }
        Settings from_ron;
        from_ron.dark = true;
        Settings s = Settings::load();
        // A file up to the bound is read; a larger one is skipped and the older file's dark is
        // used.
        EXPECT_EQ(s, c.used ? with_locale(Lang::nl) : from_ron) << c.what;
        s.excludes = "*.o";
        s.save();
        EXPECT_EQ(Settings::load(), s) << c.what;
        if (c.used)
            continue;
        // With an error_code, file_size does not throw for a missing backup but returns the
        // all-ones value, which fails the comparison.
        std::error_code missing;
        EXPECT_EQ(fs::file_size(json + ".bak", missing), c.size) << c.what;
    }
    // The older file is bounded alike.
    fs::remove_all(m_root + "/Tavlo");
    write("data/app.ron", R"x({"settings": "(dark: Some(true))"})x");
    const std::string ron = m_root + "/Tavlo/data/app.ron";
    // An older file one byte past the bound is skipped as well, leaving the defaults.
    ASSERT_EQ(::truncate(ron.c_str(), static_cast<off_t>(bound + 1)), 0);
    EXPECT_EQ(Settings::load(), Settings{});
}

TEST_F(SettingsDir, ARecordLargerThanTheBoundIsNotWritten) {
    const Settings old = with_locale(Lang::nl);
    old.save();
    Settings huge = old;
    // The excludes alone already fill the bound, so the serialized record is larger than the
    // bound.
    huge.excludes = std::string(app::settings_file::max_file_size, 'x');
    huge.save();
    EXPECT_EQ(Settings::load(), old);
    // The refused save leaves no temporary or backup file.
    EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsDir, AUsableFileIsReplacedWithoutBackupOrLeftovers) {
    Settings s = with_locale(Lang::ja);
    s.save();
    s.excludes = "*.o";
    s.save();
    EXPECT_EQ(Settings::load(), s);
    // Only settings.json is left: a usable file is replaced with no backup and no temporary name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root + "/Tavlo"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsDir, ASaveThatFailsHalfwayLeavesTheOldFile) {
    Settings old = with_locale(Lang::nl);
    // The old record has a value of its own in excludes, so an old file left as it was can be told
    // apart from defaults.
    old.excludes = "target, node_modules";
    old.save();
    const std::string before = read_json();
    Settings changed = old;
    changed.excludes = std::string(4096, 'x');
    // A file size limit below the new content makes the write fail part way, as a full disk would.
    with_file_size_limit(1024, [&] { changed.save(); });
    EXPECT_EQ(read_json(), before);
    EXPECT_EQ(Settings::load(), old);
    // Once the limit is lifted, the same save succeeds.
    changed.save();
    EXPECT_EQ(Settings::load(), changed);
}

TEST_F(SettingsDir, ASaveThroughALinkReplacesItsTarget) {
    const std::string elsewhere = m_root + "/dotfiles/settings.json";
    fs::create_directories(m_root + "/dotfiles");
    ASSERT_TRUE(tavlo::sys::write_file(elsewhere, "{}"));
    // The target's permissions are set to owner read and write, so the save can be checked to keep
    // them.
    fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(m_root + "/Tavlo");
    fs::create_symlink(elsewhere, m_root + "/Tavlo/settings.json");
    const Settings s = with_locale(Lang::zh_cn);
    s.save();
    // The save writes the target through the link and keeps the link itself.
    EXPECT_TRUE(fs::is_symlink(m_root + "/Tavlo/settings.json"));
    EXPECT_EQ(app::parse_settings_json(tavlo::sys::read_file(elsewhere).value()), s);
    EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A new file renamed over settings.json would not be the same file, or cannot be made: the file is
// written where it is, and a save succeeds or fails as that write does.
TEST_F(SettingsDir, AFileThatCannotBeReplacedAsAWholeIsWrittenWhereItIs) {
    const std::string json = m_root + "/Tavlo/settings.json";
    const Settings old = with_locale(Lang::nl);
    const Settings changed = with_locale(Lang::ko);
    auto file_of = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st;
    };

    // A second name of the file sees the new record too.
    old.save();
    const std::string other = m_root + "/other.json";
    // A second name for the same inode: a new file renamed over settings.json would split the two
    // names.
    fs::create_hard_link(json, other);
    changed.save();
    EXPECT_EQ(app::parse_settings_json(tavlo::sys::read_file(other).value()), changed);
    // Both names still point to one inode, so the record was written in place.
    EXPECT_EQ(file_of(other).st_ino, file_of(json).st_ino);
    EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});
    fs::remove(other);

    // An unusable file with a second name: the backup is a copy, which keeps the old bytes while both
    // names take the new ones.
    write("settings.json", "{\"dark\": 1}");
    fs::create_hard_link(json, other);
    changed.save();
    EXPECT_EQ(read("settings.json.bak"), "{\"dark\": 1}");
    // The backup has a single link, so it is a separate copy and not a third name of the shared
    // file.
    EXPECT_EQ(file_of(json + ".bak").st_nlink, 1u);
    EXPECT_EQ(app::parse_settings_json(tavlo::sys::read_file(other).value()), changed);
    EXPECT_EQ(Settings::load(), changed);
    fs::remove(other);
    fs::remove(json + ".bak");

    tavlo::test_support::NoDacOverride ordinary_user;
    if (!ordinary_user.ok())
        GTEST_SKIP() << "running as root without the means to drop the permission override";
    // A folder that takes no new file, holding a file that may be written.
    old.save();
    ASSERT_EQ(::chmod((m_root + "/Tavlo").c_str(), 0555), 0);
    changed.save();
    EXPECT_EQ(Settings::load(), changed);
    EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});
    ASSERT_EQ(::chmod((m_root + "/Tavlo").c_str(), 0755), 0);

    // A file made read-only is kept as it is, mode and all.
    old.save();
    // A read-only file makes the save fail, and the file keeps its old record and its 0444 mode.
    ASSERT_EQ(::chmod(json.c_str(), 0444), 0);
    changed.save();
    EXPECT_EQ(Settings::load(), old);
    EXPECT_EQ(file_of(json).st_mode & 07777, 0444u);
    EXPECT_EQ(names(), std::vector<std::string>{"settings.json"});
}

// Saved by root, a file of another user keeps its owner and its group.
TEST_F(SettingsDir, AFileOfAnotherOwnerKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const std::string json = m_root + "/Tavlo/settings.json";
    // Used as the other user and group in the cases below.
    constexpr uid_t nobody = 65534;
    struct Case {
        uid_t uid;
        gid_t gid;
    } cases[] = {{nobody, nobody}, {0, nobody}, {nobody, 0}};
    for (const Case& c : cases) {
        with_locale(Lang::nl).save();
        ASSERT_EQ(::chown(json.c_str(), c.uid, c.gid), 0);
        const Settings changed = with_locale(Lang::ko);
        changed.save();
        EXPECT_EQ(Settings::load(), changed) << c.uid << ":" << c.gid;
        struct stat st {};
        ASSERT_EQ(::stat(json.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        // Back to root, so the next round's first save starts from a file root owns.
        ASSERT_EQ(::chown(json.c_str(), 0, 0), 0);
    }
    // An unusable file of another owner, beside the leftover link of a save that stopped: the old bytes
    // are kept in a copy, since the file and every name of it take the new ones.
    write("settings.json", "[1]");
    // The leftover .bak is the same file as settings.json, so the kept copy has to go to the next
    // free name, .bak.1.
    fs::create_hard_link(json, json + ".bak");
    ASSERT_EQ(::chown(json.c_str(), nobody, nobody), 0);
    const Settings changed = with_locale(Lang::en);
    changed.save();
    EXPECT_EQ(Settings::load(), changed);
    EXPECT_EQ(read("settings.json.bak.1"), "[1]");
    struct stat st {};
    ASSERT_EQ(::stat(json.c_str(), &st), 0);
    // The file owned by nobody was written in place and keeps its owner.
    EXPECT_EQ(st.st_uid, nobody);
}

TEST_F(SettingsDir, NoUsableFileGivesTheDefaults) {
    EXPECT_EQ(Settings::load(), Settings{});
    // A JSON record cut short, and an older file whose settings value is no string: neither is
    // usable, so the defaults remain.
    write("settings.json", "{\"locale\": \"ko\"");
    write("data/app.ron", R"x({"settings": (dark: Some(true))})x");
    EXPECT_EQ(Settings::load(), Settings{});
}

TEST(SettingsLocation, AppDataThenAbsoluteXdgThenHome) {
    unsetenv("APPDATA");
    // A relative XDG_CONFIG_HOME is skipped, so HOME/.config is used.
    setenv("XDG_CONFIG_HOME", "relative/path", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(app::settings_path(), "/home/someone/.config/Tavlo/settings.json");
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(app::settings_path(), "/xdg/Tavlo/settings.json");
    EXPECT_EQ(app::legacy_settings_path(), "/xdg/Tavlo/data/app.ron");
    // APPDATA comes first when it is set and not empty.
    setenv("APPDATA", "/appdata", 1);
    EXPECT_EQ(app::settings_path(), "/appdata/Tavlo/settings.json");
    // An empty APPDATA with neither other variable set gives no path at all.
    setenv("APPDATA", "", 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(app::settings_path(), std::nullopt);
    unsetenv("APPDATA");
}
