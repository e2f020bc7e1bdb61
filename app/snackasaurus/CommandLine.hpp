#pragma once
#include <CLI/CLI.hpp>

#include "app/snackasaurus/Options.hpp"

// How the command line is put together. Each mode adds its own options or subcommand through one
// function that writes into the shared Options; Options.cpp calls them in order. To add an option
// to the game, add it in AddGameOptions; to add a subcommand, write an Add...Command next to the
// mode's code and call it from BuildCommandLine.
namespace App {

// The options of the game itself (window, headless, screenshot) and those every mode shares.
void AddGameOptions(CLI::App& app, Options& options);
// `snackasaurus sim`: the auto-player.
void AddSimCommand(CLI::App& app, Options& options);
// `snackasaurus analytics`: the report of the analytics event log (analytics/AnalyticsReport.cpp).
void AddAnalyticsCommand(CLI::App& app, Options& options);
// `snackasaurus icon FILE.png`: the desktop icon, photographed from the dinosaur.
void AddIconCommand(CLI::App& app, Options& options);

// `snackasaurus levels check [DIR]` and `snackasaurus save show|set`: designer and QA tools.
void AddLevelsCommand(CLI::App& app, Options& options);
void AddSaveCommand(CLI::App& app, Options& options);

// Options every mode may give again after its subcommand's name (`sim --seed 3`), listed in that
// subcommand's help too.
void AddSharedOptions(CLI::App& command, Options& options);

// The whole command line: the game's options and every subcommand.
void BuildCommandLine(CLI::App& app, Options& options);

}  // namespace App
