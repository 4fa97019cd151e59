#pragma once
// While a file editor is modified, its text goes to its recovery file (see
// recovery_files.h) kPauseMs after typing pauses, and at least every
// kLongestMs while typing goes on, so that a kill no handler sees (SIGKILL,
// the OOM killer) loses at most those seconds. The caller's thread only
// copies the text; a thread of the autosave's own writes it (one write at a
// time, so a slow disk makes the copies rarer, never the typing slower).
//
// A recovery file stays until its editor no longer needs it: it is removed
// once the editor is saved (no longer modified), closed without saving (the
// editor is gone), or when the quit was accepted (DiscardAll).
//
// Time is what the caller says it is (the terminal's clock).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "ide/recovery_files.h"

class TFileEditor;

class Autosave {
 public:
  static constexpr std::uint64_t kPauseMs = 2500;
  static constexpr std::uint64_t kLongestMs = 30000;

  Autosave();
  // Waits for a write under way; removes no recovery file.
  ~Autosave();
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  // Looks at every editor: starts the copy that is due, removes the recovery
  // files no editor needs. Cheap when nothing is due.
  void Tick(std::uint64_t nowMs);
  // The quit was accepted: each modified editor's text was saved or given
  // up, so every recovery file of this session goes, and nothing more is written.
  void DiscardAll();
  // Waits until no write is under way and takes its outcome.
  void Finish();

 private:
  struct Progress {
    std::uint64_t version = 0;
    std::uint64_t changedMs = 0;  // when the version last changed
    std::uint64_t firstMs = 0;    // when the oldest change not copied was seen
    bool pending = false;
    bool seen = false;
  };
  struct Job {
    TFileEditor* editor = nullptr;
    std::string forPath;
    std::string text;  // keeps its capacity from copy to copy
    std::vector<std::string> dirs;
    char current[kRecoveryPathCapacity] = "";
  };

  void Start(TFileEditor* editor);
  void TakeOutcome();
  void WriterLoop();

  std::unordered_map<TFileEditor*, Progress> progress_;
  bool stopped_ = false;

  std::mutex mutex_;
  std::condition_variable changed_;
  Job job_;
  bool busy_ = false;     // job_ belongs to the writer
  bool written_ = false;  // the writer finished job_, its outcome not yet taken
  bool quit_ = false;
  std::thread writer_;
};
