// Fonts come from the content folder, else from the content the program ships with: never from
// whatever fonts the machine happens to have.
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class FontTest : public testing_support::EngineTest {};

TEST_F(FontTest, FontsAreFoundInTheContentThenInThePackagedContentOnly) {
    const auto packaged = engine::Resources::PackagedRoot() / "Fonts";
    fs::create_directories(content_ / "Fonts");
    fs::copy_file(packaged / "DejaVuSans.ttf", content_ / "Fonts" / "HudFont.ttf");

    struct Case {
        const char* name;
        fs::path folder;  // empty: not found
    };
    const Case cases[] = {
        {"HudFont", content_ / "Fonts"},
        {"DejaVuSans", packaged},
        {"DejaVuSansCondensed.ttf", packaged},
        // Installed on many machines, yet not shipped: a run must not depend on it.
        {"DejaVuSerif", {}},
        {"DejaVuSansMono-Bold", {}},
    };
    for (const auto& c : cases) {
        if (c.folder.empty()) {
            EXPECT_THROW(engine::ui::Font::Load(c.name), engine::ui::FontError) << c.name;
            continue;
        }
        const auto font = engine::ui::Font::Load(c.name);
        EXPECT_EQ(fs::path(font->Name()).parent_path(), c.folder) << c.name;
    }
}

}  // namespace
