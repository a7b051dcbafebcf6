/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp, and on destruction
 * gives every folder within owner permissions again before removing the whole tree. path, file and
 * folder join a relative path to the root; file and folder make missing parent folders and report
 * failures through gtest expectations instead of throwing.
 */
#include "tests/support/scratch_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <system_error>

namespace tavlo::test_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(std::string_view tag) {
    // mkdtemp replaces the trailing six X in place, so pattern then holds the name it made.
    std::string pattern = (fs::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "could not make a scratch folder " + pattern);
    m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // A folder without read, write or search permission cannot be emptied: each gets them back on the way
    // down, before the iterator enters it.
    std::error_code ec;
    ::chmod(m_path.c_str(), 0700);
    for (auto it = fs::recursive_directory_iterator(m_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code unknown;
        // Links to folders are skipped, so chmod never reaches through a link to a folder outside
        // the tree.
        if (it->is_directory(unknown) && !it->is_symlink(unknown))
            ::chmod(it->path().c_str(), 0700);
    }
    // Errors are kept in ec, so the destructor never throws.
    fs::remove_all(m_path, ec);
}

std::string ScratchFolder::path(std::string_view rel) const {
    return (m_path / rel).string();
}

std::string ScratchFolder::file(std::string_view rel, std::string_view bytes) const {
    const fs::path at = m_path / rel;
    std::error_code ec;
    // A failure here is left to show in the write check below.
    fs::create_directories(at.parent_path(), ec);
    std::ofstream out(at, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream tests false when opening, writing or closing failed.
    EXPECT_TRUE(out) << "could not write " << at;
    return at.string();
}

std::string ScratchFolder::folder(std::string_view rel) const {
    const fs::path at = m_path / rel;
    std::error_code ec;
    fs::create_directories(at, ec);
    EXPECT_FALSE(ec) << "could not make " << at << ": " << ec.message();
    return at.string();
}

} // namespace tavlo::test_support
