/*
 * Loads a scene whose object carries a text and a version indicator, and checks that the text
 * becomes the configured prefix followed by the application version.
 */
#include "game/core/helpers/version_indicator.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/register_components.h"
#include "engine/ui/text.h"
#include "game/core/framework/module_hooks.h"
#include "support/engine_fixture.h"

namespace {

class VersionIndicatorTest : public testing_support::EngineTest {};

TEST_F(VersionIndicatorTest, WritesPrefixAndVersionIntoTheObjectsText) {
    // Both registrations precede the load because the scene names its component types by string.
    rumpus::core::RegisterGameComponents();
    engine::ui::RegisterComponents();
    WriteContent("Scenes/Menu.json", R"({"objects": [{"name": "Version", "components": [
        {"type": "Text"}, {"type": "VersionIndicator", "prefix": "v. "}]}]})");
    engine_->Scenes().LoadScene("Menu");
    auto* text = engine::GameObject::Find("Version")->GetComponent<engine::ui::Text>();
    // No frame has run, so loading alone must fill the text.
    EXPECT_EQ(text->GetText(), "v. " + engine::Application::Version());
}

}  // namespace
