// libFuzzer target over the save reader. Any bytes must give a record or an
// error, never a crash, a hang or unbounded memory; and whatever is accepted
// must come back unchanged after being written and read again.

#include "game/core/player_data.h"
#include "game/core/save_tool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Furrowkin::PlayerData;
  using Furrowkin::SaveTool;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::shared_ptr<PlayerData> record = SaveTool::Decode<PlayerData>(bytes, &error);
  if (!record) {
    if (error.empty()) std::abort(); // a failure always says why
    return 0;
  }
  record->FixData();
  std::string dump = SaveTool::DumpJson(*record, true);
  std::string again_error;
  std::shared_ptr<PlayerData> again =
      SaveTool::Decode<PlayerData>(SaveTool::Encode(*record), &again_error);
  if (!again || SaveTool::DumpJson(*again, true) != dump) {
    std::fprintf(stderr, "a record read from these bytes does not survive a round trip: %s\n",
                 again_error.c_str());
    std::abort();
  }
  return 0;
}
