#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/framework/save/Savable.hpp"

namespace SaveSystem::Internal {

// Reads and writes one savable set under its key of the default Engine store.
//
// Stored format: a JSON array with one object per savable, in the set's order; each object starts
// with "$type": "<ClassName>, Snackasaurus", followed by the persisted members with their first
// character upper-cased ("Value", "Dictionary"; dictionary keys alike), null members left out;
// two blanks of indentation per level, a blank after each colon, an empty set as [].
//
// Reading skips elements whose annotation names a class that does not exist (any more) or another
// module. Other damage — text that is not JSON (a number no double holds, nesting deeper than any
// set has), or not an array, a key holding a number or null instead of text, an element without an
// annotation, one naming a class that is not a savable, a member of the wrong JSON type, a value
// outside what the game ever stores — drops the set or the element, after the stored text was copied
// under a backup key (one line on stderr says which, quoting at most a short piece of the damage),
// so the next save cannot silently destroy what was there. Reading takes time in proportion to the
// text, whatever its shape.
class SavableSetSerializer {
 public:
  using Savables = std::vector<std::shared_ptr<Savable>>;

  static constexpr const char* ModuleName = "Snackasaurus";

  explicit SavableSetSerializer(std::string key) : key(std::move(key)) {}

  const std::string& Key() const { return key; }

  // Writes the set under its key and flushes the store, unless the stored text is already exactly
  // this one (so that one savable change costs one commit, not one per set).
  void Save(const Savables& savables) const;
  // Reads the set from its key; an absent or empty text is an empty set.
  Savables Load() const;

  // The stored text of a set.
  static std::string Serialize(const Savables& savables);
  // Parses a stored text; each entry of `problems` describes a piece of damage that was dropped.
  static Savables Deserialize(const std::string& text, std::vector<std::string>& problems);

 private:
  // Copies damaged stored text to "<key>.backup" (or ".backup.2", ...: an existing backup is never
  // overwritten) and returns the key used.
  std::string Backup(const std::string& text) const;

  std::string key;
};

}  // namespace SaveSystem::Internal
