// Any bytes as the stored settings.json or app.ron, at sizes around the read bound: the start reads what it
// may and never crashes, a save writes a record that reads back, and a settings.json that could not be used
// is kept under a backup name before it is replaced. The first byte chooses the file and its size.

#include "app/settings/json_reader.hpp"
#include "app/settings/ron_reader.hpp"
#include "app/settings/settings.hpp"
#include "app/settings/stored_file.hpp"
#include "app/settings/writer.hpp"
#include "sys/check.hpp"
#include "sys/fs.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace tavlo::app;

std::string& scratch_folder() {
    static std::string folder;
    return folder;
}

void remove_scratch_folder() {
    std::error_code ignored;
    fs::remove_all(scratch_folder(), ignored);
}

const std::string& settings_root() {
    static const std::string root = [] {
        // In memory where there is a tmpfs: a save flushes its file to disk, which on a disk costs most
        // of a run.
        std::string name = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        name += "/tavlo-fuzz-settings-XXXXXX";
        const bool made = ::mkdtemp(name.data()) != nullptr;
        TAVLO_CHECK(made, "no scratch folder for the settings file");
        scratch_folder() = name;
        std::atexit(remove_scratch_folder);
        ::setenv("APPDATA", name.c_str(), 1);
        return name + "/Tavlo";
    }();
    return root;
}

void require(bool holds) {
    TAVLO_CHECK(holds, "the settings file breaks an invariant");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool legacy = (choice & 1) != 0;
    constexpr std::uint64_t bound = settings_file::max_file_size;
    // One input in eight: sparse zeros up to a size from 8 bytes below the bound to 7 above it. Few, as
    // the reader takes a while over megabytes under the fuzzer's instrumentation.
    const bool near_bound = (choice & 0x0e) == 0x0e;
    if (near_bound)
        bytes.resize(static_cast<std::size_t>(bound - 8 + (choice >> 4)), '\0');

    const std::string& root = settings_root();
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root + "/data");
    const std::string path = root + (legacy ? "/data/app.ron" : "/settings.json");
    if (near_bound) {
        require(tavlo::sys::write_file(path, std::string_view(bytes).substr(0, size - 1)).has_value());
        require(::truncate(path.c_str(), static_cast<off_t>(bytes.size())) == 0);
    } else {
        require(tavlo::sys::write_file(path, bytes).has_value());
    }

    std::optional<Settings> expected;
    if (bytes.size() <= bound)
        expected = legacy ? parse_legacy_settings(bytes) : parse_settings_json(bytes);
    const Settings loaded = Settings::load();
    require(loaded == expected.value_or(Settings{}));

    loaded.save();
    const std::string written = serialize_settings(loaded);
    const std::string json = root + "/settings.json";
    const bool unusable_json = !legacy && !expected;
    if (written.size() > bound) {
        // Not written: what was there stays, and nothing is kept.
        require(fs::exists(root + "/settings.json.bak") == false);
        return 0;
    }
    require(tavlo::sys::read_file(json).value_or("") == written);
    require(fs::exists(root + "/settings.json.bak") == unusable_json);
    if (unusable_json) {
        require(fs::file_size(root + "/settings.json.bak") == bytes.size());
        if (bytes.size() <= bound)
            require(tavlo::sys::read_file(root + "/settings.json.bak").value_or("") == bytes);
    }
    return 0;
}
