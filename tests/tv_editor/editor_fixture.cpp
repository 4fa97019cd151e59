/*
 * Supports editor tests with texts that carry their own cursor and selection marks, scripted
 * answers in place of dialogs, and a running program with a clipboard editor. A test typically
 * opens an editor from a marked text, presses keys and compares the marked result. The dialog hook
 * and the clipboard are globals, set up by constructors and put back by destructors.
 */
#include "editor_fixture.h"

#include <algorithm>
#include <cstring>

#include "tv/core/commands.h"
#include "tv/editor/search_records.h"

// Takes '|' as the cursor and '^' as the other end of the selection, so neither can be part of the
// text. "a^bc|d" gives "abcd" with anchor 1 and cursor 3; without '^' the selection is empty.
MarkedText ParseMarked(const std::string& marked) {
  MarkedText result;
  bool hasAnchor = false;
  for (char c : marked) {
    if (c == '|')
      result.cursor = result.text.size();
    else if (c == '^') {
      result.anchor = result.text.size();
      hasAnchor = true;
    } else
      result.text += c;
  }
  if (!hasAnchor) result.anchor = result.cursor;
  return result;
}

// The reverse of ParseMarked: "abcd" with 1 to 3 selected and the cursor at 1 gives "a|bc^d". An
// empty selection shows only the cursor.
std::string Marked(const TEditor& editor) {
  std::string text = editor.GetText();
  std::size_t cursor = editor.CursorPos();
  std::size_t anchor = editor.SelStart() == cursor ? editor.SelEnd() : editor.SelStart();
  std::string out;
  // Runs one step past the last character so that a mark at the end of the text is written too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == anchor && anchor != cursor) out += '^';
    if (i == cursor) out += '|';
    if (i < text.size()) out += text[i];
  }
  return out;
}

ScriptedDialogs* ScriptedDialogs::active_ = nullptr;

ScriptedDialogs::ScriptedDialogs() {
  // EditorDialog is called without an object, so the static Hook finds its script through this
  // pointer. Only one script can therefore be in force at a time.
  active_ = this;
  EditorDialog = Hook;
}

ScriptedDialogs::~ScriptedDialogs() {
  EditorDialog = DefEditorDialog;
  active_ = nullptr;
}

void ScriptedDialogs::Expect(int code, std::uint16_t result, std::function<void(void*)> fill) {
  answers_.push_back({code, result, std::move(fill)});
}

std::vector<int> ScriptedDialogs::Codes() const {
  std::vector<int> codes;
  for (const DialogCall& call : calls) codes.push_back(call.code);
  return codes;
}

std::uint16_t ScriptedDialogs::Hook(int code, void* info) {
  ScriptedDialogs& self = *active_;
  DialogCall call{code, {}, {}};
  switch (code) {
    case edReadError:
    case edWriteError:
    case edCreateError:
    case edSaveModify:
    case edSaveUntitled:
    case edSaveAs:
    case edOverwrite:
    case edChangedOnDisk:
      call.text = static_cast<const char*>(info);
      break;
    case edFind:
      call.text = SearchText(static_cast<FindDialogRecord*>(info)->find);
      break;
    case edReplace:
      call.text = SearchText(static_cast<ReplaceDialogRecord*>(info)->find);
      break;
    case edReplacePrompt:
      call.where = *static_cast<const TPoint*>(info);
      break;
    default:
      break;
  }
  // Recorded before any answer is filled in, so a search text is the one the dialog opened with.
  self.calls.push_back(call);
  // Takes the oldest answer with this code and uses it once; answers for other codes keep waiting.
  for (auto it = self.answers_.begin(); it != self.answers_.end(); ++it) {
    if (it->code != code) continue;
    // Copied first, because erasing the entry invalidates the iterator.
    Answer answer = *it;
    self.answers_.erase(it);
    if (answer.fill) answer.fill(info);
    return answer.result;
  }
  // Without a scripted answer a question is cancelled and everything else, the find dialog
  // included, is accepted with its data unchanged.
  bool question = code == edReplacePrompt || code == edSaveModify || code == edSaveUntitled || code == edOverwrite ||
                  code == edChangedOnDisk;
  return question ? cmCancel : cmOK;
}

EditorTest::EditorTest() {
  app = std::make_unique<TProgram>(terminal);
  app->Initialize();
  clipboardWindow = new TEditWindow(TRect(0, 0, 80, 20), "", 0);
  clipboardWindow->Hide();
  Desktop->Insert(clipboardWindow);
  Clipboard = clipboardWindow->editor;
  Clipboard->CanUndo = false;
  Run();
}

EditorTest::~EditorTest() {
  // Cleared before the program goes, since the clipboard editor belongs to a window on its
  // desktop.
  Clipboard = nullptr;
  app.reset();
}

TEditWindow* EditorTest::OpenWindow(const std::string& fileName, TRect bounds) {
  auto* window = new TEditWindow(bounds, fileName, 0);
  Desktop->Insert(window);
  Run();
  return window;
}

TFileEditor* EditorTest::EditorWith(const std::string& marked) {
  TFileEditor* editor = OpenWindow()->editor;
  MarkedText parsed = ParseMarked(marked);
  editor->SetText(parsed.text);
  // SetSelect gets the ends in ascending order; the last argument tells it that the cursor is at
  // the start.
  editor->SetSelect(std::min(parsed.anchor, parsed.cursor), std::max(parsed.anchor, parsed.cursor),
                    parsed.cursor < parsed.anchor);
  Run();
  return editor;
}

// A key with text is sent as text and its code is ignored. All keys are queued before the program
// runs once.
void EditorTest::Press(const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    if (!key.text.empty())
      terminal.pushText(key.text);
    else
      terminal.pushKey(key.code, key.state);
  }
  Run();
}
