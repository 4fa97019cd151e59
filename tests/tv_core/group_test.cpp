/*
 * Checks selection, focus, data transfer, removal and mouse tracking in view groups by driving
 * real windows. The GroupTest cases start from one window with three data fields and a plain view.
 * Tests that need input queue it in `term` first, call RunUntilIdle so the application works
 * through it, and then read the state of the views. The last test has no application and hands
 * events straight to HandleEvent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "tv/core/scroll_bar.h"

namespace {

// A selectable control that carries `width` bytes of data.
class Field : public TView {
 public:
  Field(int x, std::string text) : TView(TRect(x, 1, x + 5, 2)), text_(std::move(text)) {
    options |= ofSelectable;
    eventMask |= evBroadcast;
  }
  // The slot in the record is 4 bytes whatever the text length, so text_ must hold at least 4
  // characters when GetData runs; "aaaa" just fits.
  size_t DataSize() override { return 4; }
  void GetData(void* record) override { std::memcpy(record, text_.data(), 4); }
  void SetData(const void* record) override { text_.assign(static_cast<const char*>(record), 4); }
  void HandleEvent(TEvent& event) override {
    TView::HandleEvent(event);
    // infoPtr names the view that gained the focus. Without the comparison a field would also
    // count focus that went to a sibling.
    if (event.what == evBroadcast && event.message.command == cmReceivedFocus && event.message.infoPtr == this) {
      ++focusGained;
    }
  }
  std::string text_;
  int focusGained = 0;
};

class GroupTest : public AppFixture {
 protected:
  // A window with three fields and a non-selectable view between them.
  void SetUp() override {
    AppFixture::SetUp();
    window = AddWindow(TRect(0, 0, 40, 10), "fields");
    a = new Field(1, "aaaa");
    window->Insert(a);
    // This view lacks ofSelectable and adds no data, so SelectNext has to pass over it and the
    // window's DataSize stays 3 * 4 = 12.
    window->Insert(new TView(TRect(7, 1, 8, 2)));
    b = new Field(10, "bbbb");
    window->Insert(b);
    c = new Field(20, "cccc");
    window->Insert(c);
  }
  TWindow* window = nullptr;
  Field* a = nullptr;
  Field* b = nullptr;
  Field* c = nullptr;
};

TEST_F(GroupTest, InsertingSelectableViewSelectsIt) {
  EXPECT_EQ(window->current, c);
  EXPECT_TRUE(c->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(a->GetState(sfSelected));
}

TEST_F(GroupTest, SelectNextFollowsInsertionOrderAndWraps) {
  window->SelectNext(false);  // from the last inserted control to the first
  EXPECT_EQ(window->current, a);
  window->SelectNext(false);
  EXPECT_EQ(window->current, b);  // skips the view that is not selectable
  window->SelectNext(true);
  EXPECT_EQ(window->current, a);
  window->SelectNext(true);
  EXPECT_EQ(window->current, c);
  // With b hidden only a and c can be selected, so two forward steps from c go to a and back to c.
  b->Hide();
  window->SelectNext(false);
  window->SelectNext(false);
  EXPECT_EQ(window->current, c);  // hidden views are skipped
}

TEST_F(GroupTest, TabKeysMoveFocusAndBroadcastIt) {
  // The field was already selected once while the fixture was being built, so the counter may not
  // be zero here; only the difference shows what Tab did.
  int before = a->focusGained;
  term.PushKey(kbTab);
  app->RunUntilIdle();
  EXPECT_EQ(window->current, a);
  EXPECT_TRUE(a->GetState(sfFocused));
  EXPECT_FALSE(c->GetState(sfFocused));
  EXPECT_EQ(a->focusGained, before + 1);
  term.PushKey(kbShiftTab, kbShift);
  app->RunUntilIdle();
  EXPECT_EQ(window->current, c);
}

TEST_F(GroupTest, ClickSelectsControl) {
  term.PushClick(11, 2);  // b, at window (10,1) = screen (10, 2)
  app->RunUntilIdle();
  EXPECT_EQ(window->current, b);
}

TEST_F(GroupTest, DataTravelsInInsertionOrder) {
  ASSERT_EQ(window->DataSize(), 12u);
  char record[12];
  window->GetData(record);
  EXPECT_EQ(std::string(record, 12), "aaaabbbbcccc");
  // The fields own bytes 0-3, 4-7 and 8-11 of the record, so a gets "xxxx" and c gets "zzzz".
  window->SetData("xxxxyyyyzzzz");
  EXPECT_EQ(a->text_, "xxxx");
  EXPECT_EQ(c->text_, "zzzz");
}

TEST_F(GroupTest, HidingCurrentSelectsAnotherAndRemovingGivesViewBack) {
  c->Hide();
  EXPECT_NE(window->current, c);
  EXPECT_NE(window->current, nullptr);
  // Remove detaches the view without deleting it, so the test must delete it. Once a is gone too,
  // only a hidden and an unselectable view remain, and current becomes null.
  window->Remove(b);
  EXPECT_EQ(b->owner, nullptr);
  EXPECT_FALSE(b->GetState(sfSelected));
  delete b;
  window->Remove(a);
  delete a;
  EXPECT_EQ(window->current, nullptr);
}

TEST_F(GroupTest, CentredViewIsPlacedInTheMiddle) {
  auto* centred = new TWindow(TRect(0, 0, 20, 7), "c", wnNoNumber);
  centred->options |= ofCentered;
  Desktop->Insert(centred);
  // The left edge is (80 - 20) / 2 = 30 on an 80-column desktop; the size of 20 by 7 is kept.
  EXPECT_EQ(centred->GetBounds(), TRect(30, 8, 50, 15));
}

TEST_F(GroupTest, DestroyedViewIsDeletedAfterTheEvent) {
  struct SelfDestroying : TView {
    SelfDestroying(bool& deleted) : TView(TRect(0, 0, 1, 1)), deleted_(deleted) { options |= ofSelectable; }
    // The flag is written through a reference and must outlive the view. It also lets the test see
    // the deletion without touching the dangling `view` pointer.
    ~SelfDestroying() override { deleted_ = true; }
    void HandleEvent(TEvent& event) override {
      if (event.what == evKeyDown) {
        Destroy(this);
        ClearEvent(event);  // still safe: deletion waits
      }
    }
    bool& deleted_;
  };
  bool deleted = false;
  auto* view = new SelfDestroying(deleted);
  // A selectable view becomes current on insertion, which is why the key press below reaches it.
  window->Insert(view);
  term.PushKey(kbCtrlK);
  app->RunUntilIdle();
  EXPECT_TRUE(deleted);
  EXPECT_NE(window->current, nullptr);
}

TEST_F(GroupTest, WindowWithoutCloseFlagIgnoresClose) {
  window->flags &= static_cast<uint8_t>(~wfClose);
  TEvent event;
  event.what = evCommand;
  event.message.command = cmClose;
  term.PushEvent(event);
  app->RunUntilIdle();
  EXPECT_EQ(window->owner, Desktop);
}

TEST_F(AppFixture, HeldButtonOnScrollBarArrowRepeats) {
  TWindow* window = AddWindow(TRect(0, 0, 30, 10), "w");
  TScrollBar* bar = window->StandardScrollBar(sbVertical);
  bar->SetParams(0, 0, 100, 10, 1);
  // The down arrow sits at window (29, 8) = screen (29, 9).
  term.PushMouseDown(29, 9);
  // The waits lie between press and release, so the bar sees the button as held while time passes.
  for (int i = 0; i < 10; ++i) term.PushWait(100);
  term.PushMouseUp(29, 9);
  app->RunUntilIdle();
  // The press, then a repeat after the delay and at each repeat interval.
  EXPECT_GE(bar->value, 5);
  // The exact number of repeats is left open, so the page step is measured from whatever value was
  // reached.
  int held = bar->value;
  term.PushClick(29, 5);  // the track below the indicator: one page
  app->RunUntilIdle();
  EXPECT_EQ(bar->value, held + 10);
}

TEST_F(AppFixture, ScrollBarDragSetsValueAndNotifiesOwner) {
  struct Watcher : TWindow {
    Watcher() : TWindow(TRect(0, 0, 30, 12), "w", wnNoNumber) {}
    void HandleEvent(TEvent& event) override {
      TWindow::HandleEvent(event);
      if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) ++changes;
    }
    int changes = 0;
  };
  auto* window = new Watcher;
  Desktop->Insert(window);
  TScrollBar* bar = window->StandardScrollBar(sbVertical);
  bar->SetParams(0, 0, 80, 10, 1);
  // The bar takes window rows 1..10 (screen rows 2..11); the indicator sits
  // just below the up arrow.
  term.PushDrag({29, 3}, {29, 10});
  app->RunUntilIdle();
  // The arrows are on screen rows 2 and 11 and the track on rows 3 to 10, so a drag to row 10
  // reaches the end of the track and the maximum of 80.
  EXPECT_EQ(bar->value, 80);
  EXPECT_GT(window->changes, 0);
}

}  // namespace

namespace {

TEST(LoneGroupTest, MouseLoopsEndWithoutAnApplication) {
  TScreenBuffer screen(30, 10);
  TGroup root(TRect(0, 0, 30, 10));
  root.AttachScreen(&screen);
  // The root has no owner that could give it the focus, so the flags are set by hand.
  root.state |= sfSelected | sfFocused;
  auto* bar = new TScrollBar(TRect(0, 0, 1, 10));
  bar->SetParams(0, 0, 10, 5, 1);
  root.Insert(bar);
  TEvent press;
  press.what = evMouseDown;
  // Row 9 is the last of the bar's ten rows and holds the down arrow, so one press moves the value
  // from 0 to 1.
  press.mouse.where = {0, 9};
  press.mouse.buttons = mbLeftButton;
  root.HandleEvent(press);  // would wait for the release forever
  EXPECT_EQ(bar->value, 1);
  auto* window = new TWindow(TRect(5, 0, 25, 8), "w", wnNoNumber);
  root.Insert(window);
  TEvent resize;
  resize.what = evCommand;
  resize.message.command = cmResize;
  window->HandleEvent(resize);  // keyboard drag: ends as if Esc were pressed
  EXPECT_EQ(window->GetBounds(), TRect(5, 0, 25, 8));
}

}  // namespace
