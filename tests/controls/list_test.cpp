/*
 * Opens list boxes and drop-downs, scrolls them and chooses from them. The list box tests check
 * the row under the cursor, whether it is in view and which events come out. Half of the drop-down
 * tests stand a drop-down in each row of a page, since an open list has to find room there without
 * moving the rows; the others work a single one. Where a key may have scrolled a list, the tests
 * wait 150 milliseconds before they look at its rows.
 */
#include "gui/controls/containers/box_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/controls/widgets/drop_down_list.h"
#include "gui/controls/widgets/parts.h"
#include "platform/text.h"
#include "tests/controls/controls_fixture.h"

namespace qorv::test {
namespace {

using enum ScanCode;

// Compares only top and bottom: the inner element may touch the edges, and may stick out sideways
// unnoticed.
bool Encloses(const CElement& outer, const CElement& inner) {
  const kit::Rect a = outer.GetBounds();
  const kit::Rect b = inner.GetBounds();
  return a.Top <= b.Top && b.Bottom <= a.Bottom;
}

bool ShowsRow(const CListBox& list, int row) {
  return Encloses(*list.GetElement(), *list.GetRow(row).GetElement());
}

using ListBox = ControlsTest;

TEST_F(ListBox, KeysMoveTheCursorAndKeepItInView) {
  auto& list = AddFocused<CListBox>(ListLook(), OptionBinding(25, 0));
  // Ten of the 25 rows fit, and 8 more pixels of the height belong to no row.
  EXPECT_EQ(list.GetElement()->GetHeight(), 10 * list.GetRow(0).GetElement()->GetHeight() + 8);
  // Page down goes to the bottom row of the next ten, from 1 to 19. Page up goes to the top row of
  // the ten before: from 24, with 15 to 24 in view, to 5. Both stop at the ends of the list.
  const std::pair<ScanCode, int> steps[] = {{Up, 0},    {PageUp, 0},    {Down, 1},  {PageDown, 19},
                                            {Down, 20}, {PageDown, 24}, {Down, 24}, {PageUp, 5},
                                            {End, 24},  {Home, 0}};
  for (const auto& [key, row] : steps) {
    Key(key);
    Wait(150ms);
    EXPECT_EQ(list.GetCursorRow(), row);
    EXPECT_TRUE(list.GetRow(row).Focused && ShowsRow(list, row)) << row;
  }
  // Home left the cursor on 0, so Down makes it 1. The events are first read below, so they also
  // show that moving the cursor reports nothing.
  Keys({Down, kEnter, kEscape});
  EXPECT_EQ(TakeEvents(), "select 1, cancel");
}

TEST_F(ListBox, DropsTheRowsOfALongerList) {
  // Option 15 of 20 is selected, so the shorter list that follows has an old cursor and scroll
  // offset to get rid of.
  auto& list = AddFocused<CListBox>(ListLook() + Look{{Id::ListAutoSize, false}},
                                    OptionBinding(20, 15), {100, 100, 240, 200});
  const int height = list.GetElement()->GetHeight();
  list.SetValue(OptionBinding(2, 0).Value);
  // With automatic sizing off, fewer rows do not shrink the list.
  EXPECT_EQ(list.GetElement()->GetHeight(), height);
  EXPECT_TRUE(ShowsRow(list, 0));
  Click(PointIn(list, 50, 150));
  Key(kEnter);
  // The click and Enter make one event between them, for the last row there is.
  EXPECT_EQ(TakeEvents(), "select 1");

  list.SetValue(OptionList{});
  // Without rows there is nothing to move to or to choose, and none of the keys may report an
  // event.
  Keys({Up, Down, PageUp, PageDown, Home, End, u'+', u'-', kEnter});
  EXPECT_EQ(TakeEvents(), "");
}

TEST_F(ListBox, GivesItsChoiceToAWaitingPopup) {
  auto& list = AddFocused<CListBox>(ListLook() + Look{{Id::CancelOnOutsideRelease, true}},
                                    OptionBinding(6, 0));
  // While a dialog waits, the choice goes into the two globals in place of an event. The click
  // outside is still reported, as a cancel.
  gModalDialogActive = true;
  Click(CenterOf(list.GetRow(4)));
  EXPECT_TRUE(gModalPopupChosen);
  EXPECT_EQ(gModalPopupChoice, 4);
  EXPECT_EQ(TakeEvents(), "");
  Click({900, 700});
  EXPECT_EQ(TakeEvents(), "cancel");
}

class DropDown : public ControlsTest {
 protected:
  // A page of question rows, each with a drop-down of twenty options.
  void BuildRows(int count) {
    page_ = &gallery_.Add<CVerticalListContainer>({100, 100, 800, 40 * count});
    for (int i = 0; i < count; ++i) {
      // Clipping is off because an open list reaches beyond its row, which is only 40 pixels high.
      auto& row = gallery_.Add<CBoxContainer>(*page_->GetChildContainer(), {0, 0, 780, 40},
                                              {{Id::ClipChildren, false}, {Id::MarginY, 5}});
      row.SetEventHandler(nullptr);
      dropDowns_.push_back(&gallery_.Add<CDropDownList>(*row.GetChildContainer(), {0, 0, 250, 28},
                                                        ListLook(), OptionBinding(20, 0)));
    }
  }
  static std::string Shown(const CDropDownList& list) { return Narrow(list.TextView().GetText()); }

  CVerticalListContainer* page_ = nullptr;
  std::vector<CDropDownList*> dropDowns_;
};

TEST_F(DropDown, OpensUpwardNearTheBottomAndReachesItsLastOption) {
  BuildRows(12);
  CDropDownList& last = *dropDowns_.back();
  Focus(last);
  Key(kEnter);
  const CElement& list = *last.List().GetElement();
  // The last of the twelve rows is at the lower end of the page, so the list has to end above its
  // own drop-down.
  EXPECT_LE(list.GetBounds().Bottom, last.GetElement()->GetAbsY());
  EXPECT_TRUE(Encloses(*page_->GetElement(), list));

  for (int i = 0; i < 19; ++i) Key(Down);
  Wait(150ms);
  ASSERT_TRUE(ShowsRow(last.List(), 19));
  Click(CenterOf(last.List().GetRow(19)));
  EXPECT_EQ(TakeEvents(), "select 19");
  // Events count the options from 0, their captions from 1.
  EXPECT_EQ(Shown(last), "Option 20");

  Key(kEnter);
  // Opening again brings the chosen option into view without a key.
  EXPECT_TRUE(ShowsRow(last.List(), 19));
}

TEST_F(DropDown, KeepsAListOfWrappedOptionsWithinThePage) {
  BuildRows(12);
  OptionList options;
  for (int i = 0; i < 12; ++i) {
    options.Texts.push_back(u"Network drive " + IntToDecimalText(i) +
                            u" behind the second storage controller of the board");
  }
  CDropDownList& middle = *dropDowns_[5];
  middle.SetValue(options);
  Focus(middle);
  Key(kEnter);
  const CListBox& list = middle.List();
  // Each option takes two lines or more.
  ASSERT_GT(list.GetRow(0).GetElement()->GetHeight(), 2 * LineHeightOf(list.GetRow(0).TextView()));
  EXPECT_TRUE(Encloses(*page_->GetElement(), *list.GetElement()));

  Key(End);
  Wait(150ms);
  EXPECT_TRUE(ShowsRow(list, 11));
  // The row has to be inside the page as well, since a list that stuck out of it would hide rows
  // that count as shown.
  EXPECT_TRUE(Encloses(*page_->GetElement(), *list.GetRow(11).GetElement()));
}

TEST_F(DropDown, CoversTheRowsBelowWithoutMovingThem) {
  BuildRows(12);
  CDropDownList& first = *dropDowns_[0];
  const int top = first.GetElement()->GetAbsY();
  Focus(first);
  Click(PointIn(first, 236, 14));  // The arrow.
  EXPECT_GT(first.List().GetElement()->GetAbsY(), top);
  // The flag is down while the list is open and up again once a choice has closed it.
  EXPECT_FALSE(gPageTransitionIdle);
  Click(CenterOf(first.List().GetRow(3)));
  EXPECT_EQ(TakeEvents(), "select 3");
  EXPECT_TRUE(gPageTransitionIdle);
  EXPECT_EQ(first.GetElement()->GetAbsY(), top);
  // With the list closed, Down goes on to the next drop-down and no longer moves a cursor.
  Key(Down);
  EXPECT_TRUE(dropDowns_[1]->Focused);
}

TEST_F(DropDown, StepsFromTheSelectedOptionHoweverItWasClosed) {
  auto& dropDown = AddFocused<CDropDownList>(ListLook(), OptionBinding(20, 14));
  const std::function<void()> waysToClose[] = {[&] { Key(kEscape); }, [&] { Key(Left); },
                                               [&] {
                                                 Click({900, 700});
                                               },
                                               [&] { Click(CenterOf(dropDown)); }};
  for (const auto& close : waysToClose) {
    // Home puts the cursor on 0 without choosing it. A plus that started there would give 1 and
    // not 15. The minus then restores 14 for the next way of closing.
    Keys({kEnter, Home});
    close();
    EXPECT_FALSE(dropDown.IsOpen());
    TypeText(u"+-");
    EXPECT_EQ(TakeEvents(), "select 15, select 14");
  }
}

TEST_F(DropDown, CutsALongCaptionAndKeepsLongRowsClearOfTheScrollBar) {
  OptionList options;
  for (int i = 0; i < 12; ++i) {
    options.Texts.push_back(u"UEFI: Removable storage device with a long name " +
                            IntToDecimalText(i));
  }
  auto& dropDown = AddFocused<CDropDownList>(ListLook(), {ValueKind::OneOf, uint64_t{0}, options});
  const std::u16string caption = dropDown.TextView().GetText();
  EXPECT_TRUE(caption.starts_with(u"UEFI: Removable") && caption.ends_with(u"..."));
  // The text is measured with its dots, so these have to fit as well.
  EXPECT_LE(TextWidthOf(dropDown.TextView()), dropDown.TextView().GetElement()->GetWidth());

  Key(kEnter);
  Wait(150ms);
  // Beside the scroll bar each row shows what it shows left of its text: its background.
  const kit::Rect list = dropDown.List().GetElement()->GetBounds();
  for (int y = list.Top + 4; y < list.Bottom - 4; ++y) {
    // Four columns just left of the scroll bar: a text that ran on too far would colour some pixel
    // in them.
    for (int x = list.Right - 18; x < list.Right - 14; ++x) {
      ASSERT_EQ(ColorAt(x, y), ColorAt(list.Left + 8, y)) << x << ", " << y;
    }
  }
}

TEST_F(DropDown, HeedsOnlyAWholeMarkupOnTheThirdOfThreeOptions) {
  // A markup that is heeded takes its option out of the rows, hence 2 of 3. With D its text
  // replaces the caption, cut to the hexadecimal number: 03 leaves Bus, while FF is more than Busy
  // has. With N the row goes, but the caption stays B. An unfinished markup, or one among four
  // options, is an option like the others.
  const struct {
    std::vector<std::u16string> Options;
    int Rows;
    const char* Shown;
  } cases[] = {
      {{u"A", u"B", u"[:D 03 R    ]Busy"}, 2, "Bus"},
      {{u"A", u"B", u"[:D FF W    ]Busy"}, 2, "Busy"},
      {{u"A", u"B", u"[:N 03 R    ]Busy"}, 2, "B"},
      {{u"A", u"B", u"[:D"}, 3, "B"},
      {{u"A", u"B", u"[:D 03 R    ]Busy", u"D"}, 4, "B"},
  };
  auto& dropDown = AddFocused<CDropDownList>(ListLook(), OptionBinding(2, 0));
  for (const auto& c : cases) {
    dropDown.SetValue(OptionList{c.Options});
    // Selects B, which is the caption as long as no markup replaces it.
    dropDown.SetData(1U);
    EXPECT_EQ(dropDown.List().GetRowCount(), c.Rows);
    EXPECT_EQ(Shown(dropDown), c.Shown);
    // The border is there only with the option's own caption. The std::string makes this a
    // comparison of characters and not of pointers.
    EXPECT_EQ(dropDown.GetElement()->GetBorderEnabled(), c.Shown == std::string("B"));
  }
}

}  // namespace
}  // namespace qorv::test
