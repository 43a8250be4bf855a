#include "state/aperture_table.h"

#include <cstddef>

#include "platform/numbered_error.h"

namespace vortaniq {
namespace {

constexpr int kLastField = 3;

std::size_t CheckedIndex(int index, int last) {
  if (index < 0 || index > last) Raise(kSubscriptOutOfRange);
  return static_cast<std::size_t>(index);
}

}  // namespace

float& ApertureTable::At(int entry, int field) {
  return entries_[CheckedIndex(entry, kLastEntry)][CheckedIndex(field, kLastField)];
}

float ApertureTable::At(int entry, int field) const {
  return entries_[CheckedIndex(entry, kLastEntry)][CheckedIndex(field, kLastField)];
}

}  // namespace vortaniq
