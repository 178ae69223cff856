#include "platform/prefs/detail/WalCheck.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace fp::detail {
namespace {

// The log's layout (sqlite.org/fileformat2.html#walformat): a 32-byte header, then frames of a
// 24-byte header and one page. Header integers are big-endian; the checksum words are big-endian
// when the magic number's low bit is set.
constexpr uint32_t kWalMagic = 0x377f0682;
constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;

uint32_t be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t le32(const unsigned char* p) {
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

struct Checksum {
  uint32_t s0 = 0, s1 = 0;
  void add(const unsigned char* p, size_t n, bool bigEndian) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      s0 += (bigEndian ? be32(p + i) : le32(p + i)) + s1;
      s1 += (bigEndian ? be32(p + i + 4) : le32(p + i + 4)) + s0;
    }
  }
  bool matches(const unsigned char* p) const { return be32(p) == s0 && be32(p + 4) == s1; }
};

}  // namespace

WalReport checkWal(const std::filesystem::path& wal) {
  WalReport report;
  std::ifstream in(wal, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Shorter than a header: the log was being started; nothing in it was ever committed.
  if (b.size() <= kHeaderSize) return report;
  const uint32_t magic = be32(b.data());
  if ((magic & ~1u) != kWalMagic) {
    report.damaged = true;
    report.problem = "its header is not a log header";
    return report;
  }
  const bool bigEndian = magic & 1u;
  const uint32_t pageSize = be32(b.data() + 8);
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
    report.damaged = true;
    report.problem = "its header names a page size of " + std::to_string(pageSize);
    return report;
  }
  Checksum sum;
  sum.add(b.data(), 24, bigEndian);
  if (!sum.matches(b.data() + 24)) {
    report.damaged = true;
    report.problem = "its header checksum fails: none of its frames are read";
    return report;
  }
  const uint32_t salt1 = be32(b.data() + 16), salt2 = be32(b.data() + 20);
  const size_t frameSize = kFrameHeaderSize + pageSize;
  size_t brokenAt = 0;  // 1-based frame number of the first bad frame
  for (size_t at = kHeaderSize; at + frameSize <= b.size(); at += frameSize) {
    const unsigned char* frame = b.data() + at;
    // Other salts: frames of an older generation of the log, which SQLite rightly ignores.
    if (be32(frame + 8) != salt1 || be32(frame + 12) != salt2) break;
    ++report.frames;
    const bool commit = be32(frame + 4) != 0;
    if (brokenAt) {
      if (commit) report.damaged = true;
      continue;
    }
    Checksum next = sum;
    next.add(frame, 8, bigEndian);
    next.add(frame + kFrameHeaderSize, pageSize, bigEndian);
    if (!next.matches(frame + 16)) {
      brokenAt = report.frames;
      continue;
    }
    sum = next;
    if (commit) {
      report.replayed = report.frames;
      ++report.commits;
    }
  }
  if (report.damaged)
    report.problem = "frame " + std::to_string(brokenAt) + " of " + std::to_string(report.frames) +
                     " fails its checksum: only the first " + std::to_string(report.replayed) + " are read";
  return report;
}

}  // namespace fp::detail
