#pragma once
// Recovery files as the tests plant and read them.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "ide/recovery_record.h"

// Writes a whole recovery file `file` holding `text`, the text of `forPath`.
inline void PlantRecoveryFile(const std::string& file, const std::string& forPath, const std::string& text) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || !WriteRecoveryRecord(fd, forPath, RecoveryText{text, {}})) std::abort();
  close(fd);
}

// What a recovery file holds, with "<damaged>" or "<headerless>" in front of
// the text when it is not a whole record, and "<unreadable>" when it cannot be read.
inline std::string RecoveredText(const std::string& file) {
  RecoveryRecord record;
  if (!ReadRecoveryRecord(file, record)) return "<unreadable>";
  switch (record.state) {
    case RecoveryRecord::State::kWhole:
      return record.text;
    case RecoveryRecord::State::kDamaged:
      return "<damaged>" + record.text;
    case RecoveryRecord::State::kHeaderless:
      return "<headerless>" + record.text;
  }
  return {};
}
