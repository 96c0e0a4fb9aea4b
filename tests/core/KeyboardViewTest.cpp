/*
 * Tests KeyboardView, the mouse layer over an EditSession and its KeyboardModel. Hovering or
 * pressing keys 1 to 10 points a marker at their place, and keys 11 to 14 point it at the standard
 * key their binding names. startPick begins choosing a standard key for one of keys 11 to 14 in
 * the profile current at that moment. hoverStandardKey offers a key only when no hotkey of that
 * profile already uses it. endPick binds the offered key and marks the session modified;
 * cancelPick and chooseFunction end a pick without binding.
 */
#include <gtest/gtest.h>

#include "core/KeyboardGeometry.h"
#include "core/KeyboardView.h"

using namespace stormcrest::core;

namespace {

// The marker the view is expected to show over a given rectangle.
KeyboardView::Marker over(const KeyRect& spot) {
    return KeyboardView::markerOver(spot);
}

// Profile 3 (index 2) current; its keys 11 and 12 have A (46) and Space (73).
class KeyboardViewTest : public ::testing::Test {
  protected:
    // Entries 8 and 9 are keys 11 and 12 of profile index 2, by 4 × profile + (key − 11).
    KeyboardViewTest() {
        session.selectProfile(2);
        model.bindings[8] = 46;
        model.bindings[9] = 73;
    }

    KeyboardModel model;
    EditSession session{model};
    // Members are built in declaration order, and the session needs the model while the view needs
    // the session.
    KeyboardView view{session};
};

}  // namespace

TEST_F(KeyboardViewTest, MarkerCentresOverASpotAndSitsSevenAboveIt) {
    const KeyboardView::Marker marker = over({266, 209, 19, 13});
    // Left is the spot's left plus half its width, minus 14: 266 + 9 − 14 = 261. Top is 7 above
    // the spot: 209 − 7 = 202.
    EXPECT_EQ(marker, (KeyboardView::Marker{266 + 9 - 14, 202, true}));
}

TEST_F(KeyboardViewTest, HoverOverProgrammableKeysPointsAtTheirPlaceOrStandardKey) {
    view.hoverPlaceKey(7);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::place(7)));
    // Key 12 reads entry 9, which holds 73, so the marker moves over key 73.
    view.hoverBoundKey(12);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(73)));
    // Key 13 has no standard key: the marker stays.
    view.hoverBoundKey(13);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(73)));
    // An entry that names no key leaves it too.
    model.bindings[11] = 105;
    view.hoverBoundKey(14);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(73)));
}

TEST_F(KeyboardViewTest, PickTargetIsTheProfilesEntryOfTheKey) {
    view.startPick(13);
    EXPECT_TRUE(view.picking());
    // The target is the profile's entry for the key: 4 × 2 + (13 − 11) = 10.
    EXPECT_EQ(view.pickTarget(), 10U);
    EXPECT_EQ(view.highlightedBoundKey(), 13);
    // Another key restarts the pick for it.
    view.startPick(11);
    EXPECT_EQ(view.pickTarget(), 8U);
    EXPECT_EQ(view.highlightedBoundKey(), 11);
}

TEST_F(KeyboardViewTest, StartingAPickMovesTheMarkerToEscWithoutShowingIt) {
    view.startPick(12);
    const KeyboardView::Marker esc = over(KeyboardGeometry::key(1));
    // The marker is parked over Esc and hidden, so blinking starts from there.
    EXPECT_EQ(view.marker(), (KeyboardView::Marker{esc.left, esc.top, false}));
}

TEST_F(KeyboardViewTest, KeysAlreadyUsedInTheProfileCannotBePicked) {
    view.startPick(11);
    // A free key is hovered first to get a valid offer and a marker position to compare against.
    view.hoverStandardKey(50);
    const KeyboardView::Marker overFree = view.marker();
    // Key 12's own key, then key 11's own: neither moves the marker nor may be taken.
    for (const int taken : {73, 46}) {
        SCOPED_TRACE(taken);
        view.hoverStandardKey(taken);
        EXPECT_FALSE(view.hoverValid());
        EXPECT_EQ(view.marker(), overFree);
        // The modified flag is cleared so the check below shows that the refused endPick set
        // nothing.
        session.changesDealtWith();
        // The invalid hover dropped the earlier free key, so nothing is left to bind.
        EXPECT_FALSE(view.endPick());
        EXPECT_TRUE(view.picking());
        EXPECT_EQ(model.bindings[8], 46);
        EXPECT_FALSE(session.modified());
    }
    // Another profile's keys are free.
    model.bindings[0] = 60;
    view.hoverStandardKey(60);
    EXPECT_TRUE(view.hoverValid());
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(60)));
}

namespace {

// Profile 4 (index 3) current, each of its keys 11 to 14 with a standard key of its own.
class KeyboardViewAllBoundTest : public ::testing::Test {
  protected:
    // Entry k is the standard key of hotkey 11 + k.
    static constexpr int StandardKeyOf[] = {46, 73, 30, 60};  // keys 11..14
    static constexpr int FreeKey = 50;

    KeyboardViewAllBoundTest() {
        session.selectProfile(3);
        // Every hotkey of profile index 3 is bound, so each of the four keys is taken for every
        // pick.
        for (std::size_t k = 0; k < BindingsPerProfile; ++k)
            model.bindHotkey(3, k, StandardKeyOf[k]);
    }

    KeyboardModel model;
    EditSession session{model};
    KeyboardView view{session};
};

}  // namespace

TEST_F(KeyboardViewAllBoundTest, EveryKeyOfTheProfileIsTakenWhilePickingForAnyOfThem) {
    for (int picking = KeyboardView::FirstBoundKey; picking <= KeyboardView::LastBoundKey;
         ++picking) {
        for (int bound = KeyboardView::FirstBoundKey; bound <= KeyboardView::LastBoundKey;
             ++bound) {
            const int taken = StandardKeyOf[bound - KeyboardView::FirstBoundKey];
            SCOPED_TRACE(testing::Message() << "picking for key " << picking << ", hovering key "
                                            << bound << "'s standard key " << taken);
            // A snapshot per pair, so any change made by the refused endPick shows.
            const auto bindings = model.bindings;
            // Restarting the pick each round clears the state left by the previous round's
            // refusal.
            view.startPick(picking);
            view.hoverStandardKey(FreeKey);
            ASSERT_TRUE(view.hoverValid());
            const KeyboardView::Marker overFree = view.marker();

            // This includes the picking key's own current key, so rebinding a key to what it
            // already has is refused too.
            view.hoverStandardKey(taken);
            EXPECT_FALSE(view.hoverValid());
            EXPECT_EQ(view.marker(), overFree);
            session.changesDealtWith();
            EXPECT_FALSE(view.endPick());
            EXPECT_TRUE(view.picking());
            EXPECT_EQ(model.bindings, bindings);
            EXPECT_FALSE(session.modified());
        }
    }
}

TEST_F(KeyboardViewTest, DoubleClickBeforeAnyFreeKeyWasHoveredDoesNothing) {
    // With no pick, and then with a pick but no hovered key, endPick has nothing to bind.
    EXPECT_FALSE(view.endPick());
    view.startPick(14);
    EXPECT_FALSE(view.endPick());
    EXPECT_TRUE(view.picking());
    EXPECT_EQ(model.bindings[11], 0);
    EXPECT_FALSE(session.modified());
}

TEST_F(KeyboardViewTest, APickBindsTheHoveredKeyAndNothingAfterIt) {
    view.startPick(14);
    view.blink();
    view.hoverStandardKey(5);
    ASSERT_TRUE(view.endPick());
    EXPECT_FALSE(view.picking());
    EXPECT_EQ(model.bindings[11], 5);
    EXPECT_TRUE(session.modified());
    // The marker keeps what the blinking left.
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(5)));

    // DEFAULT unbinds the key: a double-click after the pick must not bind it again.
    model.bindings[11] = 0;
    session.changesDealtWith();
    // The finished pick left no offered key, so a second double-click cannot restore the binding.
    EXPECT_FALSE(view.endPick());
    EXPECT_EQ(model.bindings[11], 0);
    EXPECT_FALSE(session.modified());
    // Nor does the next pick take the last one's key before a key is hovered in it.
    view.startPick(13);
    EXPECT_FALSE(view.endPick());
    EXPECT_TRUE(view.picking());
    // Only the fixture's two bindings remain.
    EXPECT_EQ(model.bindings, (HotkeyBindings{0, 0, 0, 0, 0, 0, 0, 0, 46, 73}));
}

TEST_F(KeyboardViewTest, APickStaysInTheProfileItBeganIn) {
    // Profile 2 (index 1) uses 30 for its key 11; profile 3 uses 46 and 73.
    model.bindings[4] = 30;
    view.startPick(13);
    // The pick keeps profile index 2 after the selection changes. So 46 is refused and 30 is
    // accepted, and the bind goes to entry 10 (4 × 2 + 2), not entry 6 (4 × 1 + 2).
    session.selectProfile(1);
    struct Case {
        int standardKey;
        bool valid;
    };
    // Taken in profile 3 though free in profile 2, then the other way round.
    for (const Case c : {Case{46, false}, Case{30, true}}) {
        SCOPED_TRACE(c.standardKey);
        view.hoverStandardKey(c.standardKey);
        EXPECT_EQ(view.hoverValid(), c.valid);
    }
    ASSERT_TRUE(view.endPick());
    EXPECT_EQ(model.bindings[10], 30);
    EXPECT_EQ(model.bindings[6], 0);
}

TEST_F(KeyboardViewTest, AKeyTakenSinceItWasHoveredIsNotBound) {
    view.startPick(13);
    view.hoverStandardKey(30);
    ASSERT_TRUE(view.hoverValid());
    // A read-back gives key 14 the hovered key.
    model.bindings[11] = 30;
    EXPECT_FALSE(view.endPick());
    EXPECT_TRUE(view.picking());
    EXPECT_EQ(model.bindings[10], 0);
    EXPECT_FALSE(session.modified());
}

TEST_F(KeyboardViewTest, CancellingAPickBindsNothingAndClearsItsMarks) {
    // Cancelling with no pick does nothing harmful.
    view.cancelPick();
    EXPECT_FALSE(view.picking());
    view.startPick(13);
    view.hoverStandardKey(30);
    view.cancelPick();
    EXPECT_FALSE(view.picking());
    EXPECT_FALSE(view.marker().visible);
    EXPECT_EQ(view.highlightedBoundKey(), KeyboardView::NoKey);
    EXPECT_FALSE(view.endPick());
    EXPECT_EQ(model.bindings[10], 0);
    EXPECT_FALSE(session.modified());
}

TEST_F(KeyboardViewTest, WhilePickingOnlyStandardKeysAnswerTheMouse) {
    // Place 1 is hovered first to record the marker's visibility before the pick.
    view.hoverPlaceKey(1);
    const KeyboardView::Marker before = view.marker();
    view.startPick(11);
    view.hoverPlaceKey(3);
    view.hoverBoundKey(12);
    view.clickPlace(4);
    // During a pick, hovers on places and bound keys and clicks on places are ignored. The marker
    // stays where startPick left it, over Esc, with its visibility unchanged, and no place is
    // highlighted. Only blinking and hovering standard keys change it.
    EXPECT_EQ(view.marker().left, over(KeyboardGeometry::key(1)).left);
    EXPECT_EQ(view.marker().visible, before.visible);
    EXPECT_EQ(view.highlightedPlaceKey(), KeyboardView::NoKey);
    view.blink();
    EXPECT_NE(view.marker().visible, before.visible);
    view.hoverStandardKey(20);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(20)));
}

TEST_F(KeyboardViewTest, StandardKeyHoverShowsWhichProgrammableKeyUsesIt) {
    struct Case {
        int standardKey;
        int highlighted;
        bool markerShown;
    };
    // Key 47 is used by no hotkey of profile index 2, so nothing is highlighted and the marker is
    // hidden.
    const Case cases[] = {{73, 12, true}, {46, 11, true}, {47, KeyboardView::NoKey, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standardKey);
        view.hoverStandardKey(c.standardKey);
        EXPECT_EQ(view.highlightedBoundKey(), c.highlighted);
        EXPECT_EQ(view.marker().visible, c.markerShown);
        if (c.markerShown) {
            EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(c.standardKey)));
        }
    }
}

TEST_F(KeyboardViewTest, PlaceClickHighlightsUntilTheMouseReachesTheBackground) {
    // The highlight stays through later hovers until leaveToBackground clears it.
    view.clickPlace(6);
    EXPECT_EQ(view.highlightedPlaceKey(), 6);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::place(6)));
    view.leaveToBackground();
    EXPECT_EQ(view.highlightedPlaceKey(), KeyboardView::NoKey);
}

TEST_F(KeyboardViewTest, PanelPressPointsAtTheKeyAndClearsThePlaceHighlight) {
    view.clickPlace(2);
    // Panel 12 follows entry 9 to key 73. Panel 13 has entry 10 at 0, so the marker stays. Panel 9
    // is a place.
    view.pressPanel(12);
    EXPECT_EQ(view.highlightedPlaceKey(), KeyboardView::NoKey);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(73)));
    view.pressPanel(13);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(73)));
    view.pressPanel(9);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::place(9)));
}

TEST_F(KeyboardViewTest, ChoosingAFunctionEndsThePickWithoutBinding) {
    view.startPick(12);
    view.hoverStandardKey(30);
    // Choosing a function for key 12 ends the pick, hides the marker and drops the highlight. The
    // hovered 30 is not bound, so entry 9 keeps 73.
    view.chooseFunction(12);
    EXPECT_FALSE(view.picking());
    EXPECT_FALSE(view.marker().visible);
    EXPECT_EQ(view.highlightedBoundKey(), KeyboardView::NoKey);
    EXPECT_EQ(model.bindings[9], 73);

    // For keys 1-10 the marker and the highlight of keys 11-14 stay.
    view.hoverStandardKey(46);
    // Hovering 46 highlights key 11. A function for key 3 then leaves the marker and that
    // highlight alone.
    view.chooseFunction(3);
    EXPECT_TRUE(view.marker().visible);
    EXPECT_EQ(view.highlightedBoundKey(), 11);
}

TEST_F(KeyboardViewTest, NoProfileChosenReadsTheFirstWithoutChoosingIt) {
    // With no profile chosen, the view reads profile index 0 without selecting it. Entry 1 is that
    // profile's key 12, and the pick target is 4 × 0 + 1.
    session.forgetProfile();
    model.bindings[1] = 40;
    view.hoverBoundKey(12);
    EXPECT_EQ(view.marker(), over(KeyboardGeometry::key(40)));
    view.startPick(12);
    EXPECT_EQ(view.pickTarget(), 1U);
    EXPECT_FALSE(session.profileChosen());
}
