#include "profile/content_hash.h"

#include <algorithm>

namespace aimwright {

void ContentHash::PutLanes(const Lanes &lanes) {
  lanes_[0] = lanes.a;
  lanes_[1] = lanes.b;
  lanes_[2] = lanes.c;
  lanes_[3] = lanes.d;
}

void ContentHash::Add(QByteArrayView bytes) {
  // An empty view may have no data at all, and memcpy must not be handed a null pointer even
  // for nothing.
  if (bytes.isEmpty())
    return;
  const char *p = bytes.data();
  const char *const end = p + bytes.size();
  size_ += std::uint64_t(bytes.size());
  if (carried_ > 0) {
    const qsizetype take = std::min<qsizetype>(32 - carried_, end - p);
    std::memcpy(carry_ + carried_, p, std::size_t(take));
    carried_ += int(take);
    p += take;
    if (carried_ < 32)
      return;
    Lanes lanes = TakeLanes();
    lanes.Block(carry_);
    PutLanes(lanes);
    carried_ = 0;
  }
  // The lanes stay in registers through the run of whole blocks: stored to the object each
  // round, they would be reloaded after every read of the bytes (which may alias them).
  Lanes lanes = TakeLanes();
  for (; end - p >= 32; p += 32)
    lanes.Block(p);
  PutLanes(lanes);
  std::memcpy(carry_, p, std::size_t(end - p));
  carried_ = int(end - p);
}

size_t ContentHash::Finish() const {
  const char *p = carry_;
  const char *const end = p + carried_;
  std::uint64_t h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) +
                    Rotl(lanes_[3], 18) + size_;
  for (; end - p >= 8; p += 8)
    h = Rotl(h ^ Round(0, Word(p)), 27) * kPrime1 + kPrime3;
  for (; p < end; ++p)
    h = Rotl(h ^ (std::uint64_t(std::uint8_t(*p)) * kPrime3), 11) * kPrime1;
  // Every input bit reaches every output bit.
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime3;
  h ^= h >> 32;
  return size_t(h);
}

size_t HashOfContent(QByteArrayView bytes) {
  ContentHash hash;
  hash.Add(bytes);
  return hash.Finish();
}

LazyContentHash::LazyContentHash(QByteArray bytes)
    : pending_(std::make_shared<Pending>(Pending{std::move(bytes)})) {}

size_t LazyContentHash::Value() const {
  if (!pending_)
    return value_;
  if (!pending_->done) {
    pending_->value = HashOfContent(pending_->bytes);
    pending_->done = true;
    pending_->bytes = QByteArray(); // no longer held for this
  }
  return pending_->value;
}

const QByteArray *LazyContentHash::Content() const {
  return pending_ && !pending_->done ? &pending_->bytes : nullptr;
}

bool LazyContentHash::Matches(const LazyContentHash &other) const {
  const QByteArray *mine = Content();
  const QByteArray *theirs = other.Content();
  if (mine && theirs)
    return QByteArrayView(*mine) == QByteArrayView(*theirs);
  return Value() == other.Value();
}

} // namespace aimwright
