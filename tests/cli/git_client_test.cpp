// git as the real client of --git-external: git calls tavlo-cli once per changed path and must go on
// after each call.

#include "client_support.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavlo::cli {
namespace {

using namespace testing;

TEST(GitExternal, GitShowsEveryKindOfChangeThroughTavloCli) {
    TempDir dir("tavlo-cli-git");
    const std::string repo = dir.path().string();
    // A private, predictable git: no user or system configuration, no pager, English.
    auto git_with = [&repo](const std::string& env) {
        return "cd '" + repo + "' && env -i PATH=\"$PATH\" HOME='" + repo +
               "' GIT_CONFIG_NOSYSTEM=1 LC_ALL=C " + env +
               " git -c user.name=t -c user.email=t@example.com -c core.pager=cat -c color.ui=false ";
    };
    const std::string git = git_with("");
    ASSERT_EQ(run_shell(git + "init -q .").exit_code, 0);
    write_file(dir.path() / "modified.txt", "one\ntwo\nthree\n");
    write_file(dir.path() / "deleted.txt", "gone\n");
    write_file(dir.path() / "before.txt", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n");
    write_file(dir.path() / "script.sh", "echo hi\n");
    ASSERT_EQ(run_shell(git + "add . && " + git + "commit -q -m start").exit_code, 0);

    write_file(dir.path() / "modified.txt", "one\n2\nthree\n");
    write_file(dir.path() / "added.txt", "new\n");
    ASSERT_EQ(chmod((dir.path() / "script.sh").c_str(), 0755), 0);
    ASSERT_EQ(run_shell(git + "rm -q deleted.txt && " + git + "mv before.txt after.txt").exit_code, 0);
    write_file(dir.path() / "after.txt", "a\nb\nc\nd\ne\nf\ng\nh\ni\nJ\n");
    ASSERT_EQ(run_shell(git + "add -A").exit_code, 0);

    const Command diff =
        run_shell(git + "-c diff.external='" + tavlo_cli_path() + " --git-external' diff --cached -M");
    ASSERT_EQ(diff.exit_code, 0) << diff.output;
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
    ASSERT_EQ(side.exit_code, 0);
    EXPECT_EQ(side.output, "diff --git a/modified.txt b/modified.txt\n"
                           "a/modified.txt       b/modified.txt\n"
                           "1 one                1 one\n"
                           "2 two              | 2 2\n"
                           "3 three              3 three\n");
}

} // namespace
} // namespace tavlo::cli
