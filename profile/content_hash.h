#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <memory>

namespace aimwright {

// The hash a DiskState keeps, taken over content handed in pieces of any size: four lanes of
// rotate-multiply over 8-byte words, so the processor keeps several in flight (over 10 GB/s,
// where Qt's byte-array hash spends as long on a large profile as the save it guards). It only
// has to notice changes nobody made on purpose to look unchanged.
class ContentHash {
public:
  void Add(QByteArrayView bytes);
  size_t Finish() const;
  qint64 Size() const { return qint64(size_); }

private:
  static constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
  static constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
  static constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
  static std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
  // One multiply a word: each lane's chain is a xor, a rotate and a multiply, which four lanes
  // keep the multiplier busy with. For a fixed lane the word maps one to one onto the result.
  static std::uint64_t Round(std::uint64_t acc, std::uint64_t word) {
    return Rotl(acc ^ word, 29) * kPrime1;
  }
  static std::uint64_t Word(const char *p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  // The lanes as the run over whole blocks holds them, in registers.
  struct Lanes {
    std::uint64_t a, b, c, d;
    void Block(const char *p) {
      a = Round(a, Word(p));
      b = Round(b, Word(p + 8));
      c = Round(c, Word(p + 16));
      d = Round(d, Word(p + 24));
    }
  };
  Lanes TakeLanes() const { return {lanes_[0], lanes_[1], lanes_[2], lanes_[3]}; }
  void PutLanes(const Lanes &lanes);

  std::uint64_t lanes_[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  char carry_[32] = {};
  int carried_ = 0;
  std::uint64_t size_ = 0;
};

size_t HashOfContent(QByteArrayView bytes);

// The hash of content worked out when it is first asked for. A load keeps the bytes it read
// (shared with the store that holds them, not copied), and most comparisons are settled by the
// size alone: a save that changes the size never needs the hash of the file it replaces. Copies
// share what was worked out.
class LazyContentHash {
public:
  LazyContentHash() = default;
  explicit LazyContentHash(size_t known) : value_(known) {}
  // `bytes` must not change afterwards; a shared QByteArray copies itself before any change.
  explicit LazyContentHash(QByteArray bytes);
  size_t Value() const;
  bool Known() const { return !pending_ || pending_->done; }
  // The content itself while its hash is not worked out: a comparison with it needs no hash at
  // all (pieces that lie where it lies are the same without a look). Null once worked out.
  const QByteArray *Content() const;
  // Whether two contents are the same: byte for byte while both are at hand, else by hash, which
  // either side keeps once worked out.
  bool Matches(const LazyContentHash &other) const;

private:
  struct Pending {
    QByteArray bytes;
    size_t value = 0;
    bool done = false;
  };
  size_t value_ = 0;
  std::shared_ptr<Pending> pending_;
};

} // namespace aimwright
