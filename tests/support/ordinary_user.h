#pragma once
// While it lives, a process that runs as root acts as an ordinary user (its
// effective user and group become nobody's), so that permission bits refuse
// it as they refuse anyone else; root is given back when it ends. For any
// other user it changes nothing. Lets the tests of a refused directory run
// under root too, as they do on a build machine.
#include <sys/types.h>

class AsOrdinaryUser {
 public:
  AsOrdinaryUser();
  ~AsOrdinaryUser();
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  // False when root could not give up its rights.
  bool active() const { return active_; }

  // Under root, makes `path` the ordinary user's (call it before acting as
  // that user), so that it may do with it what an owner may; false when
  // that failed.
  static bool HandOver(const char* path);

 private:
  bool wasRoot_ = false;
  bool active_ = true;
};
