#include "catalog/lang.hpp"
#include "ui/fixed_text_system.hpp"
#include "views/first_fonts.hpp"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace tavlo;

namespace {

// Remembers the font and size of every line laid out.
class RecordingTextSystem : public ui::FixedTextSystem {
public:
    std::vector<std::pair<ui::Font, float>> laid_out;

    ui::LineLayout layout_line(std::string_view text, float font_size,
                               std::span<const ui::FontRun> runs) override {
        laid_out.emplace_back(runs.empty() ? ui::Font{} : runs.front().font, font_size);
        return FixedTextSystem::layout_line(text, font_size, runs);
    }
};

} // namespace

TEST(FirstFonts, StopsOnceTheStartNoLongerWaits) {
    RecordingTextSystem everything;
    views::load_first_fonts(everything, catalog::Lang::en);
    // Four interface faces and the code font.
    ASSERT_EQ(everything.laid_out.size(), 5u);

    for (std::size_t waits : {0u, 1u, 3u, 5u, 9u}) {
        RecordingTextSystem text;
        std::size_t asked = 0;
        views::load_first_fonts(text, catalog::Lang::en, [&] { return asked++ < waits; });
        const std::size_t expected = std::min<std::size_t>(waits, 5);
        ASSERT_EQ(text.laid_out.size(), expected) << waits;
        // The same faces in the same order as without a wait: only the end is left out.
        for (std::size_t i = 0; i < expected; ++i)
            EXPECT_EQ(text.laid_out[i], everything.laid_out[i]) << waits << " " << i;
    }
}
