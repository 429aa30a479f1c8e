#pragma once
// engine::Dictionary<K, V>: the map type of saved records.
//
// Saves are read and written by .NET's binary formatter as well as by us, and
// the formatter's generic dictionary leaves three traces in a file: the order
// of its pairs (its internal entry order), its modification counter
// ("Version") and the length of its bucket array ("HashSize"). This map
// reproduces all three exactly:
//
//  - entries live in one array in insertion order; Remove frees a slot and the
//    next insert reuses the most recently freed one (a free list), so
//    enumeration ("map order") after removals is the formatter's order;
//  - Version counts every insert, every overwrite through Set, every Remove
//    that found its key and every Clear;
//  - HashSize is 0 until the first insert, then 3, and grows along the same
//    prime table when an insert finds the entry array full; it never shrinks.
//
// Lookups use their own power-of-two index, so the file's HashSize costs no
// memory: it is only a number here.
//
// Changing a value through Find() is not a modification (like changing a
// field of an object held in the map); replacing it goes through Set().

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace dictionary_detail {

// The bucket counts of the formatter's dictionary: the smallest table prime
// >= min, and the next size when the entry array is full.
int32_t GetPrime(int32_t min);
inline constexpr int32_t kLargestTablePrime = 7199369;
int32_t ExpandPrime(int32_t old_size);

template <typename K> inline uint32_t HashKey(const K& key) {
  if constexpr (std::is_same_v<K, std::string_view>) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(key));
  } else {
    static_assert(std::is_integral_v<K> || std::is_enum_v<K>,
                  "keys are strings, integers or enums");
    uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(key));
    return static_cast<uint32_t>((x * 0x9E3779B97F4A7C15ull) >> 32);
  }
}

} // namespace dictionary_detail

template <typename K, typename V> class Dictionary {
public:
  // The key type lookups take: string keys are looked up by std::string_view.
  using KeyArg = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

  struct Entry {
    K key;
    V value;
  };

  // ---- lookups ----
  int32_t Count() const { return static_cast<int32_t>(entries_.size()) - free_count_; }
  bool Empty() const { return Count() == 0; }
  size_t size() const { return static_cast<size_t>(Count()); }
  bool ContainsKey(KeyArg key) const { return FindIndex(key) >= 0; }
  V* Find(KeyArg key) {
    int32_t i = FindIndex(key);
    return i >= 0 ? &entries_[i].value : nullptr;
  }
  const V* Find(KeyArg key) const {
    int32_t i = FindIndex(key);
    return i >= 0 ? &entries_[i].value : nullptr;
  }
  // The value under key, or `fallback` when absent.
  V GetOr(KeyArg key, V fallback) const {
    const V* v = Find(key);
    return v ? *v : std::move(fallback);
  }

  // ---- changes ----
  // Stores value under key, replacing any value (the indexer's behaviour).
  void Set(KeyArg key, V value) { Insert(key, std::move(value), true); }
  // Adds only when the key is absent; false (and no change) otherwise.
  bool Add(KeyArg key, V value) { return Insert(key, std::move(value), false); }
  // Removes the key; false when it was absent.
  bool Remove(KeyArg key) {
    if (buckets_.empty()) return false;
    uint32_t h = Hash(key);
    int32_t* link = &buckets_[h & Mask()];
    while (*link >= 0) {
      int32_t i = *link;
      if (links_[i].hash == h && entries_[i].key == key) {
        *link = links_[i].next;
        entries_[i] = Entry{};
        links_[i].next = kFreeBase - free_list_;
        free_list_ = i;
        ++free_count_;
        ++version_;
        return true;
      }
      link = &links_[i].next;
    }
    return false;
  }
  void Clear() {
    if (!entries_.empty()) {
      entries_.clear();
      links_.clear();
      std::fill(buckets_.begin(), buckets_.end(), -1);
      free_list_ = -1;
      free_count_ = 0;
    }
    ++version_;
  }

  // ---- what a save file records ----
  int32_t Version() const { return version_; }
  int32_t HashSize() const { return hash_size_; }
  // True once the map held an entry (a save then carries its pairs array).
  bool HasBuckets() const { return hash_size_ != 0; }
  // Reader side: a map as the formatter rebuilds it from a file. Call on an
  // empty map, then Add the pairs in file order, then RestoreVersion.
  // Sizes past the prime table (maps that once held millions of entries) are
  // kept as they are: searching the next prime for each would let a hostile
  // file make loading slow.
  void PrepareLoad(int32_t hash_size) {
    if (hash_size <= 0)
      hash_size_ = 0;
    else if (hash_size <= dictionary_detail::kLargestTablePrime)
      hash_size_ = dictionary_detail::GetPrime(hash_size);
    else
      hash_size_ = hash_size;
  }
  void RestoreVersion(int32_t version) { version_ = version; }
  void Reserve(size_t n) {
    entries_.reserve(n);
    links_.reserve(n);
  }

  // ---- enumeration in map order ----
  template <typename D, typename E> class Iter {
  public:
    Iter(D* d, int32_t i) : d_(d), i_(i) { Skip(); }
    E& operator*() const { return d_->entries_[i_]; }
    E* operator->() const { return &d_->entries_[i_]; }
    Iter& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }
    bool operator!=(const Iter& o) const { return i_ != o.i_; }

  private:
    void Skip() {
      while (i_ < static_cast<int32_t>(d_->entries_.size()) && d_->links_[i_].next < -1) ++i_;
    }
    D* d_;
    int32_t i_;
  };
  using iterator = Iter<Dictionary, Entry>;
  using const_iterator = Iter<const Dictionary, const Entry>;
  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, static_cast<int32_t>(entries_.size())); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, static_cast<int32_t>(entries_.size())); }

private:
  // A used entry's next is its bucket chain (-1 ends it); a free entry's next
  // is kFreeBase - (next free slot), always below -1.
  static constexpr int32_t kFreeBase = -3;
  struct Link {
    uint32_t hash;
    int32_t next;
  };

  static uint32_t Hash(KeyArg key) {
    if constexpr (std::is_same_v<K, std::string>)
      return dictionary_detail::HashKey<std::string_view>(key);
    else
      return dictionary_detail::HashKey<K>(key);
  }
  uint32_t Mask() const { return static_cast<uint32_t>(buckets_.size() - 1); }

  int32_t FindIndex(KeyArg key) const {
    if (buckets_.empty()) return -1;
    uint32_t h = Hash(key);
    for (int32_t i = buckets_[h & Mask()]; i >= 0; i = links_[i].next)
      if (links_[i].hash == h && entries_[i].key == key) return i;
    return -1;
  }

  bool Insert(KeyArg key, V&& value, bool overwrite) {
    if (int32_t i = FindIndex(key); i >= 0) {
      if (!overwrite) return false;
      entries_[i].value = std::move(value);
      ++version_;
      return true;
    }
    if (hash_size_ == 0) hash_size_ = dictionary_detail::GetPrime(0);
    uint32_t h = Hash(key);
    int32_t index;
    if (free_count_ > 0) {
      index = free_list_;
      free_list_ = kFreeBase - links_[index].next;
      --free_count_;
      entries_[index] = Entry{K(key), std::move(value)};
    } else {
      if (static_cast<int32_t>(entries_.size()) == hash_size_)
        hash_size_ = dictionary_detail::ExpandPrime(hash_size_);
      if (entries_.size() + 1 > buckets_.size()) Rehash(buckets_.empty() ? 8 : buckets_.size() * 2);
      index = static_cast<int32_t>(entries_.size());
      entries_.push_back(Entry{K(key), std::move(value)});
      links_.push_back(Link{h, -1});
    }
    int32_t& bucket = buckets_[h & Mask()];
    links_[index] = Link{h, bucket};
    bucket = index;
    ++version_;
    return true;
  }

  void Rehash(size_t size) {
    buckets_.assign(size, -1);
    for (size_t i = 0; i < links_.size(); ++i) {
      if (links_[i].next < -1) continue;
      int32_t& bucket = buckets_[links_[i].hash & Mask()];
      links_[i].next = bucket;
      bucket = static_cast<int32_t>(i);
    }
  }

  std::vector<Entry> entries_;
  std::vector<Link> links_;
  std::vector<int32_t> buckets_;
  int32_t free_list_ = -1;
  int32_t free_count_ = 0;
  int32_t version_ = 0;
  int32_t hash_size_ = 0;
};

} // namespace engine
