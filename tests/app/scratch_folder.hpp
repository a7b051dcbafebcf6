#pragma once

#include "sys/fs.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tavlo::test_support {

// A test of the root view with a scratch folder of its own, which is also the settings location
// (APPDATA), and English as the display language.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tavlo-app-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        setenv("APPDATA", (root + "/appdata").c_str(), 1);
        setenv("LANGUAGE", "en", 1);
    }
    // A fixture that holds a view releases it first: the view may still save into the folder.
    void TearDown() override {
        std::filesystem::remove_all(root);
        unsetenv("APPDATA");
    }

    // Writes `bytes` to `rel` below the scratch folder, making the folders on the way.
    std::string file(const std::string& rel, const std::string& bytes) {
        const std::string path = root + "/" + rel;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(sys::write_file(path, bytes));
        return path;
    }
    std::string folder(const std::string& rel) {
        std::filesystem::create_directories(root + "/" + rel);
        return root + "/" + rel;
    }

    std::string root;
};

} // namespace tavlo::test_support
