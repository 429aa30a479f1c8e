/*
 * Picks the HashSize numbers that Dictionary records. GetPrime rounds a size up to a prime, and
 * ExpandPrime doubles a full size and rounds that, so growth from 3 runs 3, 7, 17, 37.
 */
#include "engine/serial/dictionary.h"

#include <limits>

namespace engine::dictionary_detail {

namespace {

// The formatter's table of bucket counts (each a prime, each about 1.2 times
// the one before), and its rule for sizes beyond the table.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,
    71,      89,      107,     131,     163,     197,     239,     293,     353,
    431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
    62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
    324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // The 64-bit divisor keeps its square from overflowing for candidates near the int32 limit.
  for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
    if (candidate % divisor == 0) return false;
  return true;
}

} // namespace

int32_t GetPrime(int32_t min) {
  // Negative requests count as 0 and so give 3, the first table entry.
  if (min < 0) min = 0;
  for (int32_t prime : kPrimes)
    if (prime >= min) return prime;
  // Past the table only odd numbers are tried, and primes one above a multiple of 101 are passed
  // over. If none is left below the int32 limit, min itself comes back.
  for (int64_t i = min | 1; i < std::numeric_limits<int32_t>::max(); i += 2) {
    int32_t candidate = static_cast<int32_t>(i);
    if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) return candidate;
  }
  return min;
}

int32_t ExpandPrime(int32_t old_size) {
  // Doubled in 64 bits, since twice a large int32 would overflow before the cap is applied.
  int64_t new_size = 2 * static_cast<int64_t>(old_size);
  if (new_size > kMaxPrimeArrayLength && kMaxPrimeArrayLength > old_size)
    return kMaxPrimeArrayLength;
  return GetPrime(static_cast<int32_t>(std::min<int64_t>(new_size, kMaxPrimeArrayLength)));
}

} // namespace engine::dictionary_detail
