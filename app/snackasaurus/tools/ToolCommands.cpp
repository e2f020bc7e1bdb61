// The command lines of the designer and QA tools.
#include "app/snackasaurus/CommandLine.hpp"

namespace App {

namespace {

CLI::App* Subcommand(CLI::App& parent, const char* name, const char* what) {
  CLI::App* command = parent.add_subcommand(name, what);
  command->set_help_flag("-h,--help", "print this help and exit");
  return command;
}

}  // namespace

void AddLevelsCommand(CLI::App& app, Options& o) {
  CLI::App* levels = Subcommand(app, "levels", "level files: `levels check [DIR]`");
  levels->require_subcommand(1);
  CLI::App* check = Subcommand(
      *levels, "check", "check every level file of DIR (default: the game's) and list every problem; exit 1 if any");
  check->add_option("DIR", o.levelsDir, "folder of level files")->type_name("DIR");
  AddSharedOptions(*check, o);
  check->callback([&o] { o.mode = Mode::LevelsCheck; });
}

void AddSaveCommand(CLI::App& app, Options& o) {
  CLI::App* save =
      Subcommand(app, "save", "the saved game, for support and testers: `save show`, `save set KEY VALUE`");
  save->require_subcommand(1);
  // --data-dir is the game's option; it may come after the subcommand too.
  save->fallthrough();
  CLI::App* show = Subcommand(*save, "show", "print both stored savable sets as JSON");
  show->fallthrough();
  show->callback([&o] { o.mode = Mode::SaveShow; });
  CLI::App* set =
      Subcommand(*save, "set", "store VALUE (JSON, else a text) in the savable KEY (Class or Class.Member)");
  set->fallthrough();
  set->add_option("KEY", o.saveKey, "a stored savable: LevelIndexSavable, CollectionSavable.Dictionary")->required();
  set->add_option("VALUE", o.saveValue, "12, true, \"text\", {\"a\": 1}")->required();
  set->callback([&o] { o.mode = Mode::SaveSet; });
}

}  // namespace App
