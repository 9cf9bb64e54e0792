// A stored preference of any kind another program may have left in the file
// (whole number, real, text), read back the way the game reads it: as each
// type, and as the decimal counters the services keep.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs.h"
#include "services/stored_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  engine::Log::Clear();
  if (size == 0) return 0;
  const std::uint8_t kind = data[0] % 3;
  const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::StoredValue value;
  if (kind == 0 && payload.size() >= 8) {
    std::int64_t i;
    std::memcpy(&i, payload.data(), 8);
    value = i;
  } else if (kind == 1 && payload.size() >= 8) {
    double d;
    std::memcpy(&d, payload.data(), 8);
    value = d;
  } else {
    value = payload;
  }
  (void)engine::StoredAsInt(value);
  (void)engine::StoredAsFloat(value);

  // The same value through the store and the services' counters.
  engine::Prefs& prefs = engine::PlayerPrefs();
  prefs.WriteStoredValue("WordsFound", value);
  (void)prefs.GetInt("WordsFound", 1);
  (void)prefs.GetFloat("WordsFound", 1);
  (void)prefs.GetString("WordsFound", "1");
  const int total = Veltro::ReadStoredInt32("WordsFound");
  (void)Veltro::SaturatingAdd(total, 1);
  (void)Veltro::ReadStoredInt64("WordsFound");
  return 0;
}
