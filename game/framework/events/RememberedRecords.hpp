#pragma once
#include <vector>

namespace Orvel::Internal {

// The channels whose last record the bus remembers and someone has listened to or read. A scene
// that is reloaded forgets them all: records of the old scene (with pointers to its objects, or
// its score) must not be read as if they were of the new one.
class RememberedRecords {
 public:
  using Forget = void (*)();
  static void Add(Forget forget) { List().push_back(forget); }
  // Empties Last of every remembered channel. Only outside a delivery, when no listener holds on
  // to a record it was given by reference; false (forgetting nothing) inside one.
  static bool ForgetAll();

 private:
  static std::vector<Forget>& List();
};

}  // namespace Orvel::Internal
