// The help window on the memory terminal: wrapping, highlighted and followed
// cross references, going back, scrolling, Esc.
#include <gtest/gtest.h>

#include <memory>

#include "help_file.h"
#include "help_test_util.h"
#include "help_window.h"
#include "tv/core/application.h"
#include "tv/core/desktop.h"
#include "tv/core/scroll_bar.h"
#include "tv/driver/memory_terminal.h"

namespace {

std::string LongTopic() {
  std::string s = ".topic long=2 Long topic\n";
  for (int i = 1; i <= 40; ++i) s += "| line " + std::to_string(i) + "\n";
  return s + "| {back to the start|start}\n";
}

const std::string kSource = R"(.topic start=0 Start here
The first words of this topic are plain. Then comes
{a reference to the second topic|second}, and after it
{the long one|long} at the end of a paragraph that is made long enough
to need more than one line in a window.
.topic second=1 Second topic
This is the second topic. Go {back to the start|start}.
)" + LongTopic();

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppPalette = apColor;
    app = std::make_unique<TApplication>(term);
    app->Initialize();
    app->RunUntilIdle();
    file = std::make_unique<THelpFile>(
        std::make_unique<TDosStream>(dir.write("LISP.HLP", CompileText(kSource)), stOpenRead));
    ASSERT_EQ(file->Status(), stOk);
  }
  void TearDown() override { app.reset(); }

  THelpWindow* Open(std::uint16_t context) {
    auto* w = new THelpWindow(file.get(), context);
    Desktop->Insert(w);
    app->RunUntilIdle();
    return w;
  }
  // The screen row of the window's interior row y, and its text.
  int Row(THelpWindow* w, int y) { return w->MakeGlobal({0, 0}).y + 1 + y; }
  std::string Line(THelpWindow* w, int y) {
    TPoint at = w->MakeGlobal({1 + THelpViewer::kMargin, 1 + y});
    std::string s = term.Text(at.x, at.y, w->Viewer()->size.x - 2 * THelpViewer::kMargin);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  std::uint8_t AttrAt(THelpWindow* w, int x, int y) {
    TPoint at = w->MakeGlobal({1 + THelpViewer::kMargin + x, 1 + y});
    return term.AttrAt(at.x, at.y);
  }
  std::uint8_t AppColor(int entry) { return (*app->GetPalette())[entry]; }
  void Key(std::uint16_t key) {
    term.PushKey(key);
    app->RunUntilIdle();
  }

  MemoryTerminal term{80, 25};
  std::unique_ptr<TApplication> app;
  TempDir dir;
  std::unique_ptr<THelpFile> file;
};

TEST_F(HelpWindowTest, ShowsTheTopicWrappedWithItsTitleAndHighlights) {
  THelpWindow* w = Open(0);
  EXPECT_EQ(w->title, "Start here");
  EXPECT_NE(term.Dump().find(" Start here "), std::string::npos) << term.Dump();
  EXPECT_EQ(Line(w, 0), "The first words of this topic are plain. Then comes a reference to the");
  EXPECT_EQ(Line(w, 1), "second topic, and after it the long one at the end of a paragraph that");
  EXPECT_EQ(Line(w, 2), "is made long enough to need more than one line in a window.");

  EXPECT_EQ(AttrAt(w, 0, 0), AppColor(133));   // normal text
  EXPECT_EQ(AttrAt(w, 52, 0), AppColor(135));  // first reference, selected
  EXPECT_EQ(AttrAt(w, 0, 1), AppColor(135));   // ... on its second line too
  EXPECT_EQ(AttrAt(w, 27, 1), AppColor(134));  // second reference, not selected
  EXPECT_EQ(w->Viewer()->SelectedCrossRef(), 0);
}

TEST_F(HelpWindowTest, NarrowerWindowWrapsAgain) {
  THelpWindow* w = Open(0);
  w->Locate(TRect(0, 0, 32, 20));
  app->RunUntilIdle();
  EXPECT_EQ(w->Viewer()->size.x, 30);  // 28 columns of text
  EXPECT_EQ(Line(w, 0), "The first words of this");
  EXPECT_EQ(Line(w, 1), "topic are plain. Then comes");
  for (int y = 0; y < w->Viewer()->size.y; ++y) EXPECT_LE(Line(w, y).size(), 28u);
}

TEST_F(HelpWindowTest, TabMovesBetweenReferencesAndEnterFollows) {
  THelpWindow* w = Open(0);
  THelpViewer* v = w->Viewer();
  Key(kbTab);
  EXPECT_EQ(v->SelectedCrossRef(), 1);
  EXPECT_EQ(AttrAt(w, 27, 1), AppColor(135));
  EXPECT_EQ(AttrAt(w, 52, 0), AppColor(134));
  Key(kbTab);
  EXPECT_EQ(v->SelectedCrossRef(), 0);  // wraps round
  Key(kbShiftTab);
  EXPECT_EQ(v->SelectedCrossRef(), 1);
  Key(kbShiftTab);
  EXPECT_EQ(v->SelectedCrossRef(), 0);

  Key(kbEnter);
  EXPECT_EQ(v->Context(), 1);
  EXPECT_EQ(w->title, "Second topic");
  EXPECT_EQ(Line(w, 0), "This is the second topic. Go back to the start.");
  Key(kbEnter);  // back to the start, by its reference: a new history step
  EXPECT_EQ(v->Context(), 0);
  EXPECT_EQ(v->HistoryDepth(), 2u);

  Key(kbAltF1);
  EXPECT_EQ(v->Context(), 1);
  Key(kbAltF1);
  EXPECT_EQ(v->Context(), 0);
  EXPECT_EQ(v->SelectedCrossRef(), 0);  // where it was when the reference was followed
  Key(kbAltF1);                 // nothing further back
  EXPECT_EQ(v->Context(), 0);
  EXPECT_EQ(Line(w, 0).substr(0, 15), "The first words");
}

TEST_F(HelpWindowTest, ClickOnAReferenceFollowsIt) {
  THelpWindow* w = Open(0);
  TPoint at = w->MakeGlobal({1 + THelpViewer::kMargin + 30, 1 + 1});  // "the long one" on the second line
  term.PushClick(at.x, at.y);
  app->RunUntilIdle();
  EXPECT_EQ(w->Viewer()->Context(), 2);
  EXPECT_EQ(Line(w, 0), "line 1");
  TPoint plain = w->MakeGlobal({1 + THelpViewer::kMargin + 2, 1});
  term.PushClick(plain.x, plain.y);  // plain text: nothing happens
  app->RunUntilIdle();
  EXPECT_EQ(w->Viewer()->Context(), 2);
}

TEST_F(HelpWindowTest, KeysAndScrollBarScrollTheTopic) {
  THelpWindow* w = Open(2);
  THelpViewer* v = w->Viewer();
  const int height = v->size.y;  // 18 rows
  Key(kbDown);
  EXPECT_EQ(v->TopLine(), 1);
  EXPECT_EQ(Line(w, 0), "line 2");
  Key(kbPgDn);
  EXPECT_EQ(v->TopLine(), 1 + height - 1);
  Key(kbEnd);
  EXPECT_EQ(v->TopLine(), 41 - height);
  EXPECT_EQ(Line(w, height - 1), "back to the start");
  Key(kbDown);  // stops at the end
  EXPECT_EQ(v->TopLine(), 41 - height);
  Key(kbHome);
  EXPECT_EQ(v->TopLine(), 0);

  // The scroll bar follows, and moving it scrolls the text.
  TScrollBar* bar = nullptr;
  for (TView* p = w->Viewer()->NextView(); p; p = p->NextView())
    if (auto* b = dynamic_cast<TScrollBar*>(p)) bar = b;
  for (TView* p = w->Viewer()->PrevView(); !bar && p; p = p->PrevView())
    if (auto* b = dynamic_cast<TScrollBar*>(p)) bar = b;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maxVal, 41 - height);
  bar->SetValue(5);
  app->RunUntilIdle();
  EXPECT_EQ(v->TopLine(), 5);
  EXPECT_EQ(Line(w, 0), "line 6");

  // The wheel scrolls three lines, over the text or over the window frame.
  TPoint inside = v->MakeGlobal({3, 3});
  term.PushWheel(inside.x, inside.y, mwDown);
  app->RunUntilIdle();
  EXPECT_EQ(v->TopLine(), 8);
  TPoint frame = w->MakeGlobal({0, 3});
  term.PushWheel(frame.x, frame.y, mwUp);
  term.PushWheel(frame.x, frame.y, mwUp);
  app->RunUntilIdle();
  EXPECT_EQ(v->TopLine(), 2);
}

// A reference below the first page is not selected at first; Tab selects it
// and scrolls it into view, and going back returns to the same place.
TEST_F(HelpWindowTest, TabScrollsTheSelectedReferenceIntoView) {
  THelpWindow* w = Open(2);
  THelpViewer* v = w->Viewer();
  EXPECT_EQ(v->SelectedCrossRef(), -1);
  Key(kbEnter);  // nothing selected: nothing to follow
  EXPECT_EQ(v->Context(), 2);
  Key(kbTab);
  EXPECT_EQ(v->SelectedCrossRef(), 0);
  EXPECT_EQ(v->TopLine(), 41 - v->size.y);
  EXPECT_EQ(AttrAt(w, 0, v->size.y - 1), AppColor(135));
  Key(kbEnter);
  EXPECT_EQ(v->Context(), 0);
  Key(kbAltF1);
  EXPECT_EQ(v->Context(), 2);
  EXPECT_EQ(v->TopLine(), 41 - v->size.y);
  EXPECT_EQ(v->SelectedCrossRef(), 0);
}

TEST_F(HelpWindowTest, UnknownContextSaysNoHelpIsAvailable) {
  THelpWindow* w = Open(0x4242);
  EXPECT_EQ(Line(w, 0), "No help available in this context.");
}

TEST_F(HelpWindowTest, EscClosesTheWindow) {
  THelpWindow* w = Open(0);
  ASSERT_EQ(Desktop->current, w);
  Key(kbEsc);
  EXPECT_NE(Desktop->current, w);
  EXPECT_EQ(term.Dump().find("Start here"), std::string::npos);
}

TEST_F(HelpWindowTest, EscEndsAModalHelpWindow) {
  auto* w = new THelpWindow(file.get(), 1);
  term.PushKey(kbTab);
  term.PushKey(kbEsc);
  std::uint16_t result = app->ExecView(w);
  EXPECT_EQ(result, cmCancel);
  delete w;
}

}  // namespace
