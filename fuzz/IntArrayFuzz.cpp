// Any stored text read as an integer array: the read never fails badly, and whatever it accepts
// is written back to the same values, which read back unchanged.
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
  if (!s.store->SetString("Scores3Mult", stored)) return 0;

  StoredArrays::Found found{};
  const std::vector<std::int32_t> values = StoredArrays::ReadIntArray(*s.store, s.log, "Scores3Mult", &found);
  Require(found != StoredArrays::Found::Missing, "a stored value read as missing");
  if (found == StoredArrays::Found::Damaged) {
    Require(values.empty(), "a damaged value gave entries");
    Require(s.store->GetString("Scores3Mult") == stored, "a read changed the stored value");
    return 0;
  }
  Require(size >= 4 && (values.size() * 4 + 1 + 2) / 3 * 4 == size, "accepted a value of the wrong size");

  Require(StoredArrays::WriteIntArray(*s.store, s.log, "Scores3Mult", values), "write refused");
  const std::vector<std::int32_t> again = StoredArrays::ReadIntArray(*s.store, s.log, "Scores3Mult", &found);
  Require(found == StoredArrays::Found::Ok && again == values, "re-written values read back different");
  return 0;
}
