// git as the real client of --git-external: git calls tavlo-cli once per changed path and must go on
// after each call.

#include "client_support.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavlo::cli {
namespace {

using namespace testing;

TEST(GitExternal, GitShowsEveryKindOfChangeThroughTavloCli) {
    // Builds one repository that holds every kind of change at once: an added file, a deletion, a
    // rename with an edit, a content edit and a mode-only change. Git then calls tavlo-cli once
    // per changed path, and the checks compare the whole joined output.
    const ScratchFolder dir("tavlo-cli-git");
    const std::string repo = dir.path().string();
    // A private, predictable git: no user or system configuration, no pager, English.
    auto git_with = [&repo](const std::string& env) {
        // The extra variables go just before git so that they reach git itself. The string ends
        // with a space so that a subcommand can be appended directly.
        return "cd '" + repo + "' && env -i PATH=\"$PATH\" HOME='" + repo +
               "' GIT_CONFIG_NOSYSTEM=1 LC_ALL=C " + env +
               " git -c user.name=t -c user.email=t@example.com -c core.pager=cat -c color.ui=false ";
    };
    // The plain prefix, used for the setup steps and for the diff.external run.
    const std::string git = git_with("");
    ASSERT_EQ(run_shell(git + "init -q .").exit_code, 0);
    write_file(dir.path() / "modified.txt", "one\ntwo\nthree\n");
    write_file(dir.path() / "deleted.txt", "gone\n");
    // Ten lines, so changing one after the rename leaves nine of ten equal; git still pairs the
    // two files under -M and reports "similarity index 90%".
    write_file(dir.path() / "before.txt", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n");
    // Committed without the executable bit, so that the later chmod shows up as "old mode 100644"
    // / "new mode 100755".
    write_file(dir.path() / "script.sh", "echo hi\n");
    ASSERT_EQ(run_shell(git + "add . && " + git + "commit -q -m start").exit_code, 0);

    write_file(dir.path() / "modified.txt", "one\n2\nthree\n");
    write_file(dir.path() / "added.txt", "new\n");
    // Only the mode changes here. The expected output for script.sh therefore has the mode lines
    // but no ---/+++ header and no hunk.
    ASSERT_EQ(chmod((dir.path() / "script.sh").c_str(), 0755), 0);
    // The deletion and rename are staged here. after.txt is then rewritten so that the renamed
    // file also has a content change.
    ASSERT_EQ(run_shell(git + "rm -q deleted.txt && " + git + "mv before.txt after.txt").exit_code, 0);
    // Only line ten changes, so the hunk is "@@ -7,4 +7,4 @@": three lines of context before it
    // and nothing after.
    write_file(dir.path() / "after.txt", "a\nb\nc\nd\ne\nf\ng\nh\ni\nJ\n");
    // Stages added.txt and the other working-tree edits, so that diff --cached sees every change.
    ASSERT_EQ(run_shell(git + "add -A").exit_code, 0);

    // -M turns on rename detection, so for before.txt git passes tavlo-cli the new path and the
    // rename lines as extra arguments.
    const Command diff =
        run_shell(git + "-c diff.external='" + tavlo_cli_path() + " --git-external' diff --cached -M");
    // A nonzero status would mean that git stopped after a call. The output is printed to help
    // diagnose that.
    ASSERT_EQ(diff.exit_code, 0) << diff.output;
    // Of all the paths, only the renamed one carries an index line in this output.
    EXPECT_EQ(diff.output, "diff --git a/added.txt b/added.txt\n"
                           "new file mode 100644\n"
                           "--- /dev/null\n"
                           "+++ b/added.txt\n"
                           "@@ -0,0 +1 @@\n"
                           "+new\n"
                           "diff --git a/before.txt b/after.txt\n"
                           "similarity index 90%\n"
                           "rename from before.txt\n"
                           "rename to after.txt\n"
                           "index 92dfa21..8f5bef2 100644\n"
                           "--- a/before.txt\n"
                           "+++ b/after.txt\n"
                           "@@ -7,4 +7,4 @@\n"
                           " g\n"
                           " h\n"
                           " i\n"
                           "-j\n"
                           "+J\n"
                           "diff --git a/deleted.txt b/deleted.txt\n"
                           "deleted file mode 100644\n"
                           "--- a/deleted.txt\n"
                           "+++ /dev/null\n"
                           "@@ -1 +0,0 @@\n"
                           "-gone\n"
                           "diff --git a/modified.txt b/modified.txt\n"
                           "--- a/modified.txt\n"
                           "+++ b/modified.txt\n"
                           "@@ -1,3 +1,3 @@\n"
                           " one\n"
                           "-two\n"
                           "+2\n"
                           " three\n"
                           "diff --git a/script.sh b/script.sh\n"
                           "old mode 100644\n"
                           "new mode 100755\n");

    // GIT_EXTERNAL_DIFF works the same way, here with the side-by-side report.
    const Command side =
        run_shell(git_with("GIT_EXTERNAL_DIFF='" + tavlo_cli_path() + " --git-external -y -W 40'") +
                  "diff --cached -- modified.txt");
    // The report is limited to modified.txt by the "--" pathspec. -W 40 sets the total width, so
    // the right column starts at the same offset on every row, and the changed row carries the "|"
    // marker.
    ASSERT_EQ(side.exit_code, 0);
    EXPECT_EQ(side.output, "diff --git a/modified.txt b/modified.txt\n"
                           "a/modified.txt       b/modified.txt\n"
                           "1 one                1 one\n"
                           "2 two              | 2 2\n"
                           "3 three              3 three\n");
}

// Compares tavlo-cli's headers with git's own patch for file names that need quoting: tab,
// newline, double quote, backslash, DEL, an invalid byte and terminal escape sequences. "café" is
// the one name that needs none.
TEST(GitExternal, PathsInTheHeadersAreQuotedAsGitQuotesThem) {
    const ScratchFolder dir("tavlo-cli-git-quoting");
    const std::string repo = dir.path().string();
    // The same prefix as git_with("") in the test above, written out in full.
    const std::string git = "cd '" + repo + "' && env -i PATH=\"$PATH\" HOME='" + repo +
                            "' GIT_CONFIG_NOSYSTEM=1 LC_ALL=C git -c user.name=t -c user.email=t@example.com "
                            "-c core.pager=cat -c color.ui=false ";
    ASSERT_EQ(run_shell(git + "init -q .").exit_code, 0);
    // Every kind of byte git quotes, and one it does not; the renamed file is long enough to be found
    // similar, and its lines are digits so that git adds no function name to the block headers.
    const std::string names[] = {"tab\there",   "new\nline", "quo\"te", "back\\slash",
                                 "caf\xc3\xa9", "stray\xff", "del\x7f", "plain"};
    for (const std::string& name : names)
        write_file(dir.path() / name, "one\n");
    // An escape sequence inside a file name. The ten digit lines let the later rename still count
    // as similar.
    write_file(dir.path() / "esc\x1b[2J", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
    ASSERT_EQ(run_shell(git + "add -A && " + git + "commit -q -m start").exit_code, 0);
    for (const std::string& name : names)
        write_file(dir.path() / name, "two\n");
    // The new name carries a different control sequence, ended by BEL. Line ten changes below, as
    // in the test above.
    std::filesystem::rename(dir.path() / "esc\x1b[2J", dir.path() / "moved\x1b]0;t\x07");
    write_file(dir.path() / "moved\x1b]0;t\x07", "1\n2\n3\n4\n5\n6\n7\n8\n9\nten\n");
    ASSERT_EQ(run_shell(git + "add -A").exit_code, 0);

    // Git's own patch differs only in the index lines of the files it did not rename.
    auto without_index_lines = [](const std::string& text) {
        std::string out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            // When the last line has no '\n', find returns npos; the min and +1 then yield
            // text.size(), so that line is kept whole. For "ab", min(npos, 1) + 1 = 2.
            const std::size_t end = std::min(text.find('\n', pos), text.size() - 1) + 1;
            const std::string_view line(text.data() + pos, end - pos);
            // The view starts at a line start, so only whole "index " lines are dropped.
            if (!line.starts_with("index "))
                out += line;
            pos = end;
        }
        return out;
    };
    // Git's built-in patch, the reference for the quoting.
    const Command own = run_shell(git + "diff --cached -M");
    const Command ours =
        run_shell(git + "-c diff.external='" + tavlo_cli_path() + " --git-external' diff --cached -M");
    ASSERT_EQ(own.exit_code, 0);
    ASSERT_EQ(ours.exit_code, 0);
    // Confirms that git itself wrote the tab as a quoted \t escape, so the comparison below really
    // covers quoting.
    EXPECT_NE(own.output.find("\n--- \"a/tab\\there\"\n"), std::string::npos) << own.output;
    EXPECT_EQ(without_index_lines(ours.output), without_index_lines(own.output));
}

} // namespace
} // namespace tavlo::cli
