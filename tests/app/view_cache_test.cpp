#include "app/view_cache.hpp"

#include <gtest/gtest.h>

using namespace tavlo;
using engine::FolderStatus;

namespace {

std::shared_ptr<const engine::FolderOutcome> two_entries() {
    engine::FolderEntry same;
    same.path = "a.txt";
    engine::FolderEntry changed;
    changed.path = "b.txt";
    changed.status = FolderStatus::Changed;
    return std::make_shared<const engine::FolderOutcome>(engine::Entries{{same, changed}});
}

} // namespace

// A reader that only looks (the headless dump) gets what the last frame built, and nothing that was built
// for another outcome or setting: a stale listing would show entries that are not on screen.
TEST(ViewCache, BuiltFolderListingIsTheOneBuiltForTheSameOutcomeAndSetting) {
    app::ViewCache cache;
    const auto outcome = two_entries();
    EXPECT_EQ(cache.built_folder_listing(outcome, false), nullptr);

    const auto all = cache.folder_listing(outcome, false);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->entries.size(), 2u);
    EXPECT_EQ(cache.built_folder_listing(outcome, false), all);
    EXPECT_EQ(cache.folder_listing(outcome, false), all);

    EXPECT_EQ(cache.built_folder_listing(outcome, true), nullptr);
    const auto differences = cache.folder_listing(outcome, true);
    ASSERT_EQ(differences->entries.size(), 1u);
    EXPECT_EQ(differences->entries[0]->path, "b.txt");
    EXPECT_EQ(cache.built_folder_listing(outcome, false), nullptr);

    const auto newer = two_entries();
    EXPECT_EQ(cache.built_folder_listing(newer, true), nullptr);
    cache.keep_only(nullptr, newer);
    EXPECT_EQ(cache.built_folder_listing(outcome, true), nullptr);
}
