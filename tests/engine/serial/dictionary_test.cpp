/*
 * Pins down how the hash map orders, numbers and sizes itself, because those details end up in
 * saved files. The tests drive it through Set, Add, Remove and Clear and read back iteration
 * order, Version and HashSize. PrepareLoad and RestoreVersion stand in for a loader that carries
 * both numbers over from a file.
 */
#include "engine/serial/dictionary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Dictionary;

std::vector<std::string> Keys(const Dictionary<std::string, int>& d) {
  std::vector<std::string> keys;
  for (const auto& e : d) keys.push_back(e.key);
  return keys;
}

TEST(Dictionary, RemovedSlotsAreReusedMostRecentFirst) {
  Dictionary<std::string, int> d;
  // Slots are a0 b1 c2 d3 e4. Removing b and then d leaves slot 3 first in line, so x takes 3, y
  // takes 1 and z is appended.
  for (const char* k : {"a", "b", "c", "d", "e"}) d.Set(k, 1);
  d.Remove("b");
  d.Remove("d");
  for (const char* k : {"x", "y", "z"}) d.Set(k, 2);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"a", "y", "c", "x", "e", "z"}));
  // Overwriting keeps the position; lookups still work after reuse.
  d.Set("c", 9);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"a", "y", "c", "x", "e", "z"}));
  EXPECT_EQ(*d.Find("c"), 9);
  EXPECT_EQ(d.Find("b"), nullptr);
  EXPECT_EQ(d.Count(), 6);
}

TEST(Dictionary, VersionCountsEveryChangeLikeTheFormatter) {
  Dictionary<std::string, int> d;
  EXPECT_EQ(d.Version(), 0);
  d.Set("a", 1);               // add
  d.Set("a", 2);               // overwrite
  EXPECT_FALSE(d.Add("a", 3)); // refused: no change
  d.Remove("missing");         // no change
  d.Remove("a");               // remove
  EXPECT_EQ(d.Version(), 3);
  EXPECT_EQ(d.HashSize(), 3); // never shrinks

  Dictionary<std::string, int> never;
  never.Clear();
  EXPECT_EQ(never.Version(), 1);
  EXPECT_EQ(never.HashSize(), 0);
  EXPECT_FALSE(never.HasBuckets());
}

TEST(Dictionary, HashSizeGrowsAlongThePrimeTable) {
  // Count at which each size first appears, as the formatter's map does it.
  const std::vector<std::pair<int, int>> table = {
      {1, 3},       {4, 7},        {8, 17},        {18, 37},       {38, 89},
      {90, 197},    {198, 431},    {432, 919},     {920, 1931},    {1932, 4049},
      {4050, 8419}, {8420, 17519}, {17520, 36353}, {36354, 75431}, {75432, 156437}};
  // A size lasts until the count exceeds it: the 4th entry moves 3 to 7, the first table prime
  // that is at least twice 3.
  Dictionary<int, int> d;
  size_t next = 0;
  for (int n = 1; n <= 160000; ++n) {
    // The stride spreads the keys, and the largest, 160000 * 7919 = 1267040000, still fits an int.
    d.Set(n * 7919, n);
    if (next < table.size() && n == table[next].first) {
      EXPECT_EQ(d.HashSize(), table[next].second) << "after " << n << " inserts";
      ++next;
    } else if (next < table.size()) {
      // Asserts rather than expects, so growing too early stops the loop at the first wrong count.
      ASSERT_LT(d.HashSize(), table[next].second) << "after " << n << " inserts";
    }
  }
  EXPECT_EQ(next, table.size());
  for (int n = 1; n <= 160000; n += 997) ASSERT_EQ(*d.Find(n * 7919), n);
}

TEST(Dictionary, ClearRestartsNumberingButKeepsTheBuckets) {
  Dictionary<std::string, int> d;
  for (int i = 0; i < 5; ++i) d.Set(std::to_string(i), i);
  int version = d.Version();
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.Version(), version + 1);
  EXPECT_EQ(d.HashSize(), 7);
  d.Set("q", 1);
  d.Set("r", 2);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"q", "r"}));
}

TEST(Dictionary, LoadingTakesTheFileSizeRoundedUpToATablePrime) {
  Dictionary<std::string, int> d;
  d.PrepareLoad(10);
  EXPECT_EQ(d.HashSize(), 11);
  d.Add("a", 1);
  d.RestoreVersion(42);
  EXPECT_EQ(d.Version(), 42);
  EXPECT_EQ(d.HashSize(), 11);
  Dictionary<std::string, int> huge;
  huge.PrepareLoad(1000000); // only a number: no memory is taken for it
  EXPECT_EQ(huge.HashSize(), 1162687);
}

} // namespace
