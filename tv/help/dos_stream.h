#pragma once
// A file stream in the framework's manner: opened with an access mode, it keeps
// a status instead of throwing. Once the status is not stOk every further read
// does nothing but fill its buffer with zeros, so a caller may read a whole
// record and test the status once afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

// Access modes (the numbers are the classic DOS open function codes).
enum : std::uint16_t {
  stCreate = 0x3C00,
  stOpenRead = 0x3D00,
};

enum : int {
  stOk = 0,
  stError = -1,       // the data read is not what was expected
  stInitError = -2,   // the file could not be opened
  stReadError = -3,   // a read went past the end of the file or failed
  stWriteError = -4,  // a write failed
};

class TDosStream {
 public:
  TDosStream(const std::string& fileName, std::uint16_t mode);
  ~TDosStream();
  TDosStream(const TDosStream&) = delete;
  TDosStream& operator=(const TDosStream&) = delete;

  int status() const { return status_; }
  int errorInfo() const { return errorInfo_; }
  // Records a failure; the first one sticks until reset().
  void error(int code, int info = 0);
  void reset();

  void read(void* buffer, std::size_t count);
  void write(const void* buffer, std::size_t count);
  void seek(std::int64_t position);
  std::int64_t getSize();

 private:
  int fd_ = -1;
  int status_ = stOk;
  int errorInfo_ = 0;
};
