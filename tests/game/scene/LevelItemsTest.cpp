/*
 * Checks that the registry of level items, its builders and the format document agree, so a new
 * item type needs both a builder and a row in the document's table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/io/Resources.h"
#include "game/content/LevelItemRegistry.h"
#include "game/scene/LevelItems.h"

using namespace game;

TEST(LevelItems, EveryRegisteredTypeHasABuilder) {
    RegisterLevelItems();
    // An empty registry would let the loop below pass without a single check.
    ASSERT_FALSE(LevelItemRegistry::All().empty());
    for (auto& type : LevelItemRegistry::All()) EXPECT_TRUE(type.build) << type.name;
}

TEST(LevelItems, TheFormatDocumentListsExactlyTheRegisteredTypes) {
    RegisterLevelItems();
    std::ifstream in(engine::Resources::Root().parent_path() / "docs" / "levels.md");
    ASSERT_TRUE(in) << "docs/levels.md next to the content folder";
    std::stringstream text;
    text << in.rdbuf();
    // Rows of the item table: "| `bills` | ..."
    std::set<std::string> documented;
    // Matches letters only, in backticks, at the start of a line; a type name with a digit or an
    // underscore would not be found.
    std::regex row(R"(\n\| `([A-Za-z]+)` \|)");
    std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), row); it != std::sregex_iterator(); ++it)
        documented.insert((*it)[1]);
    std::set<std::string> registered;
    for (auto& type : LevelItemRegistry::All()) registered.insert(type.name);
    EXPECT_EQ(documented, registered);
}
