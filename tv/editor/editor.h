#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tv/core/view.h"
#include "tv/editor/editor_commands.h"
#include "tv/editor/editor_dialog.h"
#include "tv/editor/editor_keys.h"
#include "tv/editor/search_records.h"
#include "tv/editor/text_document.h"
#include "tv/editor/text_motion.h"
#include "tv/editor/text_search.h"

class TScrollBar;
class TIndicator;

// A view that edits a text.
//
// The text is kept byte for byte (see TextBuffer): line breaks, UTF-8 and
// bytes that are not UTF-8 are saved as they were loaded. The cursor and the
// selection are byte offsets that always lie on character boundaries; the
// selection runs between the cursor and an anchor (`SelStart()` to
// `SelEnd()`), empty when they meet.
//
// Keys: see editor_keys.h. Commands handled when focused: cmCut, cmCopy,
// cmPaste, cmClear through the shared Clipboard editor, cmUndo (and cmRedo),
// cmFind, cmReplace, cmSearchAgain through the EditorDialog hook, and every
// command of editor_commands.h. While its window is active the editor keeps
// those commands enabled as far as they apply (cmCut/cmCopy/cmClear with a
// selection, cmPaste with text in the clipboard, cmUndo with something to
// undo) and disables them when it loses the focus.
class TEditor : public TView {
 public:
  TEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, TIndicator* indicator);
  ~TEditor() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  const TPalette* GetPalette() const override;
  bool Valid(std::uint16_t command) override;

  // Inserts `text` at the cursor as typed text is inserted: it replaces the
  // selection, the cursor ends after it, and the view is redrawn at once
  // (into the screen buffer; the terminal shows it at its next flush). With
  // `selectText` the inserted text becomes the selection. Insertions that
  // follow each other with no cursor move between them undo as one step.
  // Returns false (after edOutOfMemory) when there is no memory for it.
  bool InsertText(std::string_view text, bool selectText = false);
  // Inserts the selection of another editor (the clipboard's paste).
  bool InsertFrom(TEditor* editor);
  // Inserts text pasted from outside (the terminal's bracketed paste) as one
  // piece and one undo step, nothing indented; its line breaks (CR, LF or
  // CR LF) become this text's own.
  bool InsertPasted(std::string_view text);
  // Replaces the whole text; forgets the undo history; not modified.
  void SetText(std::string_view text);

  std::size_t SelStart() const;
  std::size_t SelEnd() const;
  bool HasSelection() const { return cursor_ != anchor_; }
  std::string SelectedText() const;
  std::string GetText(std::size_t from, std::size_t to) const { return doc_.buffer().text(from, to); }
  std::string GetText() const { return doc_.buffer().text(); }
  std::size_t TextSize() const { return doc_.buffer().size(); }
  std::size_t CursorPos() const { return cursor_; }
  // Selects [from, to) (clamped to characters); the cursor goes to `to`, or
  // to `from` when `cursorAtStart`.
  void SetSelect(std::size_t from, std::size_t to, bool cursorAtStart = false);
  // The cursor's line and column, both counted from 1.
  std::size_t CursorLine() const;
  std::size_t CursorColumn() const;

  bool IsModified() const { return doc_.modified(); }
  bool overwrite = false;
  bool autoIndent = true;
  // Whether edits are recorded for undo; the clipboard editor switches it off.
  bool CanUndo = true;

  const tv::TextBuffer& Buffer() const { return doc_.buffer(); }

  // A range shown in the error colour, over the selection, until the text
  // changes or the mark is cleared (where a run failed, say).
  void SetErrorMark(std::size_t from, std::size_t to);
  void ClearErrorMark();
  bool HasErrorMark() const { return errorMark_ && errorMark_->version == doc_.buffer().version(); }
  std::size_t ErrorMarkFrom() const { return errorMark_ ? errorMark_->from : 0; }
  std::size_t ErrorMarkTo() const { return errorMark_ ? errorMark_->to : 0; }
  // The error colour: bright white on red.
  static constexpr std::uint8_t kErrorMarkColor = 0x4F;

  // The first column and line on screen.
  TPoint delta;

  // Shared by every editor: the last search and its options (ef* bits).
  static std::string findStr;
  static std::string replaceStr;
  static std::uint16_t editorFlags;

 protected:
  // Enables or disables the commands this editor serves, from its state.
  virtual void UpdateCommands();
  void SetCmdState(std::uint16_t command, bool enable);
  bool IsClipboard() const;
  // Marks the text as saved (the modified state follows undo from here).
  void MarkSaved();
  tv::TextDocument& Document() { return doc_; }

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TIndicator* indicator;

 private:
  // Editing primitives; all keep cursor, anchor and the undo history right.
  // Edits between BeginEdit and EndEdit (which nest) undo as one step.
  void BeginEdit(tv::EditKind kind);
  void EndEdit();
  std::string LineBreak() const;
  bool ReplaceRange(std::size_t from, std::size_t to, std::string_view text, tv::EditKind kind, bool selectText);
  bool DeleteRange(std::size_t from, std::size_t to, tv::EditKind kind);
  void InsertTyped(std::string_view text);
  void NewLine();
  void Undo();
  void Redo();

  // Clipboard.
  bool ClipCopy();
  void ClipCut();
  void ClipPaste();

  // Cursor motion.
  static bool HandlesCommand(std::uint16_t command);
  void ExecuteCommand(std::uint16_t command, bool selecting);
  void RunCommand(std::uint16_t command, bool selecting);
  bool CursorVisible() const;
  // Draws now even inside a command (before a question about what is shown).
  void DrawNow();
  void MoveCursor(std::size_t pos, bool selecting, bool keepGoal = false);
  std::size_t LineMove(std::size_t pos, long lines);
  void Scroll(TPoint to);
  int LastTopLine() const;
  void TrackCursor(bool center);
  void UpdateView();
  void PlaceCursor();
  void UpdateScrollBars();
  void UpdateIndicator();

  // Mouse.
  void HandleMouse(TEvent& event);
  std::size_t PosAtMouse(TPoint global) const;

  // Block commands.
  bool CurrentBlock(std::size_t& from, std::size_t& to) const;
  void BlockCopyOrMove(bool move);

  // Search and replace.
  void Find();
  void Replace();
  void DoSearchReplace();
  bool SearchOnce();

  void SyncUndoSetting();
  tv::CaretState Caret() const { return {cursor_, anchor_}; }
  void RestoreCaret(const tv::CaretState& caret);
  std::size_t ClampToChar(std::size_t pos) const;

  tv::TextDocument doc_;
  mutable tv::ColumnCache columns_;
  std::size_t cursor_ = 0;
  std::size_t anchor_ = 0;
  std::optional<std::size_t> goalColumn_;
  std::optional<std::size_t> blockMark_;
  struct Block {
    std::size_t from;
    std::size_t to;
    std::uint64_t version;  // the text's version the block belongs to
  };
  std::optional<Block> block_;
  std::optional<Block> errorMark_;
  KeyPrefix prefix_ = KeyPrefix::None;
  std::size_t widestLine_ = 256;
  std::optional<tv::ParenPair> paren_;
  std::uint64_t parenVersion_ = ~std::uint64_t{0};
  std::size_t parenCursor_ = 0;
  int lockCount_ = 0;
  int editDepth_ = 0;
  bool centerAfterCommand_ = false;
};

// The editor that holds the clipboard's text (the selection of its text is
// what Paste inserts), or nullptr while there is none.
extern TEditor* Clipboard;
