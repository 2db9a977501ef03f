// Any stored text read as a text array: the read never fails badly, and whatever it accepts is
// written back to the same entries, which read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "scores/StoredArrays.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using ss::StoredArrays;
  using ss::fuzz::Require;
  auto& s = ss::fuzz::Shared();
  const std::string stored(reinterpret_cast<const char*>(data), size);
  if (!s.store->SetString("Names3Mult", stored)) return 0;

  StoredArrays::Found found{};
  const std::vector<std::string> entries = StoredArrays::ReadTextArray(*s.store, s.log, "Names3Mult", &found);
  Require(found != StoredArrays::Found::Missing, "a stored value read as missing");
  if (found == StoredArrays::Found::Damaged) {
    Require(entries.empty(), "a damaged value gave entries");
    Require(s.store->GetString("Names3Mult") == stored, "a read changed the stored value");
    return 0;
  }
  std::size_t bytes = 0;
  for (const auto& e : entries) bytes += e.size();
  Require(bytes <= size, "entries longer than the value");

  Require(StoredArrays::WriteTextArray(*s.store, s.log, "Names3Mult", std::span<const std::string>(entries)),
          "an accepted array could not be written back");
  const std::vector<std::string> again = StoredArrays::ReadTextArray(*s.store, s.log, "Names3Mult", &found);
  Require(found == StoredArrays::Found::Ok && again == entries, "re-written entries read back different");
  return 0;
}
