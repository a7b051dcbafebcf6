#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavlo::test_support {

// A fresh folder under the system's temporary folder, with a name no other test has, removed with
// everything in it when the object goes: also what a test has locked, since every folder gets its
// permissions back first. Links are removed, never followed.
class ScratchFolder {
public:
    // `tag` begins the folder's name, so that a folder left behind by a crash tells whose it was.
    explicit ScratchFolder(std::string_view tag = "tavlo-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of `rel` below the folder.
    std::string path(std::string_view rel) const;
    // Writes `bytes` to `rel` below the folder, making the folders on the way; returns its path.
    std::string file(std::string_view rel, std::string_view bytes) const;
    // Makes the folder `rel` below the folder with the folders on the way; returns its path.
    std::string folder(std::string_view rel) const;

private:
    std::filesystem::path m_path;
};

} // namespace tavlo::test_support
