// Any bytes as the older app.ron. Reading never crashes; a record that was read writes as settings.json
// text that reads back as the same record.

#include "app/settings/json_reader.hpp"
#include "app/settings/ron_reader.hpp"
#include "app/settings/writer.hpp"
#include "sys/check.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavlo::app;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = parse_legacy_settings(text);
    if (!settings)
        return 0;
    const std::string written = serialize_settings(*settings);
    const auto again = parse_settings_json(written);
    TAVLO_CHECK(again && *again == *settings && serialize_settings(*again) == written,
                "settings do not survive being written and read back");
    return 0;
}
