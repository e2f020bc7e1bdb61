#pragma once
#include <filesystem>
#include <ostream>
#include <string>

namespace App {

// `snackasaurus save show [--data-dir DIR]`: prints both stored savable sets of the saved game in
// `folder` as one JSON object ({"DefaultSettings": [...], "DefaultGameState": [...]}; a set never
// stored is null). Returns 0, or 1 when there is no saved game there. Problems go to the log
// (channel "save").
int ShowSave(const std::filesystem::path& folder, std::ostream& out);

// `snackasaurus save set KEY VALUE [--data-dir DIR]`: for testers. KEY names a stored savable by its
// class, with the member after a dot ("LevelIndexSavable" is "LevelIndexSavable.Value"); VALUE is
// JSON (12, true, "text", null, {"a": 1}), and anything that does not read as JSON is a text. The
// changed set is read back the way the game reads it before it is stored, so a value of the wrong
// type is refused rather than left for the game to drop. Returns 0 when stored, 1 with the reason.
int SetSave(const std::filesystem::path& folder, const std::string& key, const std::string& value, std::ostream& out);

}  // namespace App
