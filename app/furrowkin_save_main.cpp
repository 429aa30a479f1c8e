// furrowkin-save: looks at and checks save files.
//
//   furrowkin-save dump FILE [--float-bits]   the record as JSON
//   furrowkin-save check FILE                 exit 0 when valid, 1 with the reason
//   furrowkin-save copy IN OUT                read, then write again as the game saves

#include "engine/core/paths.h"
#include "game/core/player_data.h"
#include "game/core/save_tool.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>

namespace {

using Furrowkin::PlayerData;
using Furrowkin::SaveTool;
namespace fs = std::filesystem;

std::shared_ptr<PlayerData> Read(const std::string& file) {
  std::string error;
  std::shared_ptr<PlayerData> data = SaveTool::ReadPath<PlayerData>(file, &error);
  if (!data) std::cerr << "Error Loading Data " << error << "\n";
  return data;
}

} // namespace

int main(int argc, char** argv) {
  // One pass over a big file: the file's buffer and the reader's tables,
  // once freed, are reused by the writer instead of going back to the system
  // and being faulted in afresh page by page.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  CLI::App app{"Looks at and checks Furrowkin save files."};
  app.set_version_flag("--version", "furrowkin-save " + engine::ApplicationVersion());
  app.require_subcommand(1);

  std::string dump_file;
  bool float_bits = false;
  CLI::App* dump = app.add_subcommand(
      "dump", "Print a save as JSON (every field, every map entry in map order)");
  dump->add_option("FILE", dump_file, "The save file")->required();
  dump->add_flag("--float-bits", float_bits, "Print floats as their bit patterns");

  std::string check_file;
  CLI::App* check =
      app.add_subcommand("check", "Exit 0 for a valid save, 1 with the reason otherwise");
  check->add_option("FILE", check_file, "The save file")->required();

  std::string copy_in, copy_out;
  CLI::App* copy =
      app.add_subcommand("copy", "Read a save and write it again through the game's save path");
  copy->add_option("IN", copy_in, "The save to read")->required();
  copy->add_option("OUT", copy_out, "Where to write it")->required();

  CLI11_PARSE(app, argc, argv);

  if (*dump) {
    std::shared_ptr<PlayerData> data = Read(dump_file);
    if (!data) return 1;
    std::cout << SaveTool::DumpJson(*data, float_bits);
    return 0;
  }
  if (*check) {
    std::shared_ptr<PlayerData> data = Read(check_file);
    if (!data) return 1;
    std::cout << check_file << ": valid save \"" << data->filename << "\", day " << data->day
              << "\n";
    return 0;
  }
  if (*copy) {
    std::shared_ptr<PlayerData> data = Read(copy_in);
    if (!data) return 1;
    data->FixData(); // as every load does
    // Written as the game writes a save: under a valid save name, to a
    // temporary beside it, flushed and renamed over the old file.
    fs::path out = fs::absolute(copy_out);
    if (!SaveTool::IsValidFilename(out.filename().string())) {
      std::cerr << "Error Saving Data " << copy_out << ": not a valid save file name\n";
      return 1;
    }
    std::string error;
    if (!SaveTool::WritePath(out, *data, &error)) {
      std::cerr << "Error Saving Data " << error << "\n";
      return 1;
    }
    return 0;
  }
  return 0;
}
