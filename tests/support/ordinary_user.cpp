#include "tests/support/ordinary_user.h"

#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
}  // namespace

AsOrdinaryUser::AsOrdinaryUser() : wasRoot_(geteuid() == 0) {
  if (!wasRoot_) return;
  // The group first: once the user is not root it may not change its group.
  active_ = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
}

bool AsOrdinaryUser::HandOver(const char* path) { return geteuid() != 0 || chown(path, kNobody, kNobody) == 0; }

AsOrdinaryUser::~AsOrdinaryUser() {
  if (!wasRoot_) return;
  // The saved user is still root, which may take its rights back.
  if (seteuid(0) != 0 || setegid(0) != 0) _exit(99);
}
