#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/save_files.hpp"

// Any bytes read as a save either give a map that writes back to the same map, or a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  rt::DecodedSave decoded = rt::decode_save(bytes);
  if (decoded.map) {
    rt::DecodedSave again = rt::decode_save(rt::encode_save(*decoded.map));
    if (!again.map || !(*again.map == *decoded.map)) __builtin_trap();
  } else if (decoded.problem.empty()) {
    __builtin_trap();
  }
  return 0;
}
