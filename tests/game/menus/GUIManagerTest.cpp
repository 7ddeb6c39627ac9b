/*
 * Checks how menus open, close, take the focus and are looked up. The menus' hooks and the
 * manager's events write to one shared Log, which the tests clear just before the part they
 * compare, so the order of calls is checked too. Selecting a menu pushes the previously focused
 * one on a history, and closing the focused menu pops an entry from it.
 */
#include <gtest/gtest.h>

#include "game/menus/GUIExtentions.h"
#include "tests/game/menus/MenuFixture.h"

using namespace menus_test;
using Calls = std::vector<std::string>;

// Opening without the select argument gives no focus, so Selected stays null. Close returns true
// only if it closed something.
TEST(GUIManager, OpenAndCloseRaiseOnceAndOnlyOnChange) {
    MenuScene s;
    GUIManager::Open<MenuA>();
    GUIManager::Open<MenuA>(true);  // already open: nothing, not even the focus
    EXPECT_TRUE(s.a->gameObject()->activeSelf());
    EXPECT_EQ(Log(), (Calls{"A.OnOpen", "open:A"}));
    Log().clear();
    EXPECT_FALSE(GUIManager::Close<MenuB>());
    EXPECT_TRUE(GUIManager::Close<MenuA>());
    EXPECT_FALSE(s.a->gameObject()->activeSelf());
    EXPECT_EQ(Log(), (Calls{"A.OnClosed", "close:A"}));
    EXPECT_EQ(GUIManager::Selected(), nullptr);
}

// The new menu is opened completely before the old one loses the focus, and the select event comes
// last, when both hooks have run.
TEST(GUIManager, OpenWithSelectOrdersHooksAndEvents) {
    MenuScene s;
    GUIManager::Open<MenuA>(true);
    Log().clear();
    GUIManager::Open<MenuB>(true);
    EXPECT_EQ(Log(), (Calls{"B.OnOpen", "open:B", "A.Unfocused", "B.Focused", "select:B"}));
    EXPECT_EQ(GUIManager::Selected<MenuB>(), s.b);
    // The three menus have the sibling indexes 0 to 2, and the last one is drawn on top.
    EXPECT_EQ(s.b->transform()->GetSiblingIndex(), 2);  // brought to the front of the canvas
}

TEST(GUIManager, ClosingTheFocusedMenuHandsFocusBack) {
    MenuScene s;
    GUIManager::Open<MenuA>(true);
    GUIManager::Open<MenuB>(true);
    Log().clear();
    GUIManager::Close<MenuB>();
    // The focus moves before the close event is raised, so a listener for the close already finds
    // A selected. Focusing A again pushes B on the history.
    EXPECT_EQ(Log(), (Calls{"B.OnClosed", "B.Unfocused", "A.Focused", "select:A", "close:B"}));
    // Closing A pops B, which is closed: the focus stays on A although it is closed.
    Log().clear();
    GUIManager::Close<MenuA>();
    EXPECT_EQ(Log(), (Calls{"A.OnClosed", "close:A"}));
    EXPECT_EQ(GUIManager::Selected(), s.a);
}

// Selecting the focused menu or an inactive one is ignored without any hook. Selecting null is a
// real change: it takes the focus from A and raises the event with no menu.
TEST(GUIManager, SelectEdgeCases) {
    MenuScene s;
    GUIManager::Open<MenuA>(true);
    Log().clear();
    GUIManager::Select(s.a);  // already focused
    GUIManager::Select(s.b);  // not active
    EXPECT_TRUE(Log().empty());
    GUIManager::Select(static_cast<IUIMenu*>(nullptr));
    EXPECT_EQ(Log(), (Calls{"A.Unfocused", "select:none"}));
    EXPECT_EQ(GUIManager::Selected(), nullptr);
    // With nothing focused, select A and close it: the pushed entry is none, the focus clears.
    GUIManager::Select(s.a);
    Log().clear();
    GUIManager::Close(s.a);
    EXPECT_EQ(Log(), (Calls{"A.OnClosed", "A.Unfocused", "select:none", "close:A"}));
}

TEST(GUIManager, LookupsByNameAndExactClass) {
    MenuScene s;
    EXPECT_EQ(GUIManager::GetUI("B"), s.b);
    // The name exists but its menu has another class, so the typed lookup gives null instead of a
    // wrong cast.
    EXPECT_EQ(GUIManager::GetUI<MenuA>("B"), nullptr);
    EXPECT_EQ(GUIManager::GetUI<UIMenu>(), nullptr);  // exact classes only
    EXPECT_EQ(GUIManager::GetUI("nope"), nullptr);
    IUIMenu* found = nullptr;
    EXPECT_TRUE(GUIExtentions::TryGetUI(s.manager, "C", found));
    MenuC* c = nullptr;
    EXPECT_TRUE(GUIExtentions::TryGetByType(s.manager, c));
    EXPECT_EQ(c, s.c);
    // The lookup must notice that the object is gone and not hand out the old pointer.
    Object::DestroyImmediate(s.c->gameObject());
    EXPECT_FALSE(GUIExtentions::TryGetByType(s.manager, c));
    GUIManager::Open<MenuC>();  // destroyed: nothing happens
}

// Two menus of one class are allowed: the lookup by class gives the first, and each can be found
// by its name. A repeated name ends the registration, so Last is missing although its own name is
// free.
TEST(GUIManager, DuplicatesAndClassesAtSetUp) {
    testing_support::TestWorld w;
    MenuA *first = nullptr, *second = nullptr;
    w.LoadScene([&] {
        auto* canvas = GameObject::Create("Canvas");
        auto* m = GameObject::Create("GUIManager")->AddComponent<GUIManager>();
        first = AddMenu<MenuA>(m, canvas->transform(), "First");
        second = AddMenu<MenuA>(m, canvas->transform(), "Second");
        AddMenu<MenuB>(m, canvas->transform(), "First");  // duplicate name: set-up stops here
        AddMenu<MenuC>(m, canvas->transform(), "Last");
    });
    w.Step();
    EXPECT_EQ(GUIManager::GetUI<MenuA>(), first);
    EXPECT_EQ(GUIManager::GetUI("Second"), second);
    EXPECT_EQ(GUIManager::GetUI("Last"), nullptr);
    EXPECT_TRUE(w.Logged("a menu named 'First' is registered already"));
}

TEST(GUIManager, SelectHistoryGrowsPastItsCapacity) {
    MenuScene s;  // three pre-registered menus: a history of three slots
    std::vector<IUIMenu*> menus{s.a, s.b, s.c};
    for (auto* m : menus) GUIManager::Open(m);
    // Each selection changes the focus and pushes one entry, the first of them none, which makes
    // 60.
    for (int i = 0; i < 60; ++i) GUIManager::Select(menus[static_cast<size_t>(i % 3)]);
    EXPECT_EQ(s.manager->selectHistorySize(), 60);
    // The last entry in comes out first: the final selection, i = 59, was C and pushed B.
    EXPECT_EQ(s.manager->Dequeue(), s.b);
    // 59 entries are left, so the 70 pops run past the end.
    for (int i = 0; i < 70; ++i) s.manager->Dequeue();  // popping an empty history yields none
    EXPECT_EQ(s.manager->selectHistorySize(), 0);
    EXPECT_EQ(s.manager->Dequeue(), nullptr);
}

TEST(GUIManager, RunTimeRegistrationByName) {
    MenuScene s;
    auto* go = GameObject::Create("Late", s.a->transform()->parent());
    // The object is inactive while the component is added, so it does not wake before IsConst is
    // set. Activation then registers it under its object's name and its class.
    go->SetActive(false);
    auto* late = go->AddComponent<PlainMenuWithEvents>();
    late->IsConst = false;
    go->SetActive(true);  // wakes: registers itself
    EXPECT_EQ(GUIManager::GetUI("Late"), late);
    EXPECT_EQ(GUIManager::GetUI<PlainMenuWithEvents>(), late);
}

// Closing this class of menu does not pop the history, so the focus stays on a menu that is no
// longer active.
TEST(GUIManager, MenuWithoutEventsKeepsFocusWhenClosed) {
    MenuScene s;
    auto* plain = AddMenu<PlainMenu>(s.manager, s.a->transform()->parent(), "Plain", true);
    GUIManager::Select(plain);
    GUIManager::Close(plain);
    EXPECT_EQ(GUIManager::Selected(), plain);
    EXPECT_FALSE(plain->gameObject()->activeSelf());
}

// Callers do not test GUIManager::Instance(); a scene that lacks the manager must not crash them.
TEST(GUIManager, EveryStaticOperationOfAMissingManagerLogsWhatToAddAndReturns) {
    testing_support::TestWorld world;
    MenuA* menu = nullptr;
    world.LoadScene([&] {
        auto* go = GameObject::Create("A");
        go->AddComponent<RectTransform>();
        menu = go->AddComponent<MenuA>();
        go->SetActive(false);
    });
    world.Step();
    GUIManager::Open<MenuA>(true);
    GUIManager::Open(menu, true);
    GUIManager::Open("A");
    EXPECT_FALSE(menu->IsActive());
    // The menu is made active by hand so that there is something to close; Close still returns
    // false for want of a manager.
    menu->gameObject()->SetActive(true);
    EXPECT_FALSE(GUIManager::Close<MenuA>());
    EXPECT_FALSE(GUIManager::Close(menu));
    EXPECT_FALSE(GUIManager::Close("A"));
    EXPECT_EQ(GUIManager::GetUI("A"), nullptr);
    EXPECT_EQ(GUIManager::GetUI<MenuA>(), nullptr);
    EXPECT_EQ(GUIManager::Selected(), nullptr);
    GUIManager::Select(menu);
    EXPECT_TRUE(GUIManager::OverlayedSelectedUI());
    GUIManager::SetOverlayedSelectedUI(false);
    int heard = 0;
    // Even without a manager this has to return an event that accepts a listener, because callers
    // chain AddListener directly.
    Connection c = GUIManager::OnCloseMenuHandler().AddListener([&](IUIMenu*) { ++heard; });
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(world.Logged("error: Singleton of type game::Menus::GUIManager not contains in scene"));
    // Looks for one message for each operation name. The overloads by class, by pointer and by
    // object name share the message of their operation.
    for (const char* op :
         {"Open", "Close", "GetUI", "Selected", "Select", "SetOverlayedSelectedUI", "OnCloseMenuHandler"})
        EXPECT_TRUE(world.Logged(std::string("error: GUIManager::") + op +
                                 " did nothing: add a game::Menus::GUIManager to an object under the canvas"))
            << op;
}
