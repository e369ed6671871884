#include "text/unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace dass42 {
namespace {

constexpr bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The Ctrl-Z that ends text-mode input on Windows.
constexpr char kCtrlZ = '\x1a';

// Appends `text` to `out` with each CR LF as one LF; a CR at the end of
// `text` waits in `carriage_return` for what follows it.
void append_lines(std::string_view text, bool& carriage_return, std::string& out) {
  for (char c : text) {
    if (carriage_return) {
      carriage_return = false;
      if (c == '\n') {
        out += '\n';
        continue;
      }
      out += '\r';
    }
    if (c == '\r') {
      carriage_return = true;
    } else {
      out += c;
    }
  }
}

// Appends the UTF-16 of `code_point` to `out`.
void append_utf16(char32_t code_point, std::u16string& out) {
  if (code_point < 0x10000) {
    out += static_cast<char16_t>(code_point);
    return;
  }
  code_point -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code_point >> 10));
  out += static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
}

}  // namespace

void append_utf8(char32_t code_point, std::string& out) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

namespace {

// What a sequence's first byte starts, by the rules of well-formed UTF-8:
// how many bytes follow it (0 for ASCII, -1 for a byte that starts none:
// 80 to C1 and F5 to FF), and the range the first of them lies in; every
// later one lies in 80 to BF. The one place that decides well-formedness.
struct utf8_start {
  int following;
  unsigned char lowest;
  unsigned char highest;
};

constexpr utf8_start start_of(unsigned char first) {
  if (first < 0x80) return {0, 0, 0};
  if (first >= 0xC2 && first <= 0xDF) return {1, 0x80, 0xBF};
  // E0 would start an overlong form below A0; ED a surrogate from A0.
  if (first == 0xE0) return {2, 0xA0, 0xBF};
  if (first == 0xED) return {2, 0x80, 0x9F};
  if (first >= 0xE1 && first <= 0xEF) return {2, 0x80, 0xBF};
  // F0 would start an overlong form below 90; F4 pass U+10FFFF from 90.
  if (first == 0xF0) return {3, 0x90, 0xBF};
  if (first == 0xF4) return {3, 0x80, 0x8F};
  if (first >= 0xF1 && first <= 0xF3) return {3, 0x80, 0xBF};
  return {-1, 0, 0};
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`; 0
// when there is none, with `subpart` set to the length of the longest
// start of one there (at least 1), which one U+FFFD replaces.
std::size_t sequence_at(std::string_view bytes, std::size_t& subpart) {
  const utf8_start start = start_of(static_cast<unsigned char>(bytes[0]));
  subpart = 1;
  if (start.following < 0) return 0;
  unsigned char lowest = start.lowest, highest = start.highest;
  const std::size_t length = static_cast<std::size_t>(start.following) + 1;
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size()) return 0;
    const auto next = static_cast<unsigned char>(bytes[k]);
    if (next < lowest || next > highest) return 0;
    lowest = 0x80;
    highest = 0xBF;
    subpart = k + 1;
  }
  return length;
}

// The length of the well-formed start of `bytes`.
std::size_t well_formed_length(std::string_view bytes) {
  std::size_t at = 0, subpart = 0;
  while (at < bytes.size()) {
    // ASCII eight bytes at a time, which keeps a long name's scan short.
    std::uint64_t eight = 0;
    if (bytes.size() - at >= sizeof eight) {
      std::memcpy(&eight, bytes.data() + at, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) {
        at += sizeof eight;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = sequence_at(bytes.substr(at), subpart);
    if (length == 0) break;
    at += length;
  }
  return at;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) { return well_formed_length(bytes) == bytes.size(); }

std::string valid_utf8(std::string_view bytes, bool& replaced) {
  std::size_t at = well_formed_length(bytes), subpart = 0;
  replaced = at != bytes.size();
  if (!replaced) return std::string(bytes);
  std::string text(bytes.substr(0, at));
  while (at < bytes.size()) {
    const std::size_t length = sequence_at(bytes.substr(at), subpart);
    if (length == 0) {
      append_utf8(kReplacement, text);
      at += subpart;
    } else {
      text.append(bytes, at, length);
      at += length;
    }
  }
  return text;
}

bool unmarked_code_page::decode(std::string_view bytes, std::string& out) const {
  return system_ != nullptr && !text_.encoding_known() && system_->decode(bytes, out);
}

void utf16_to_utf8::convert(const char16_t* units, std::size_t count, std::string& out) {
  for (std::size_t k = 0; k < count; ++k) {
    const char32_t unit = units[k];
    if (waiting_ != 0) {
      const char32_t high = waiting_;
      waiting_ = 0;
      if (is_low_surrogate(unit)) {
        append_utf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out);
        continue;
      }
      out += kNotText;
    }
    if (is_high_surrogate(unit)) {
      waiting_ = static_cast<char16_t>(unit);
    } else if (is_low_surrogate(unit)) {
      out += kNotText;
    } else {
      append_utf8(unit, out);
    }
  }
}

void utf16_to_utf8::finish(std::string& out) {
  if (waiting_ != 0) out += kNotText;
  waiting_ = 0;
}

bool utf8_to_utf16::take(unsigned char byte, std::u16string& out) {
  if (needed_ == 0) {
    const utf8_start start = start_of(byte);
    if (start.following == 0) {
      out += static_cast<char16_t>(byte);
    } else if (start.following < 0) {
      out += static_cast<char16_t>(kReplacement);
    } else {
      // The bits of the first byte after its length marker.
      needed_ = start.following;
      code_point_ = byte & (0x3Fu >> start.following);
      lowest_ = start.lowest;
      highest_ = start.highest;
    }
    return true;
  }
  if (byte < lowest_ || byte > highest_) {
    out += static_cast<char16_t>(kReplacement);
    needed_ = 0;
    return false;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  lowest_ = 0x80;
  highest_ = 0xBF;
  if (--needed_ == 0) append_utf16(code_point_, out);
  return true;
}

void utf8_to_utf16::convert(const char* bytes, std::size_t count, std::u16string& out) {
  for (std::size_t k = 0; k < count; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[k]);
    if (!take(byte, out)) (void)take(byte, out);
  }
}

void utf8_to_utf16::finish(std::u16string& out) {
  if (needed_ != 0) out += static_cast<char16_t>(kReplacement);
  needed_ = 0;
}

source_read console_text::read(char* buffer, std::size_t capacity) {
  while (next_ == ready_.size()) {
    ready_.clear();
    next_ = 0;
    if (ended_) return {0, std::nullopt};
    std::array<char16_t, 4096> units;
    std::optional<io_error> error;
    const std::size_t got = console_.read(units.data(), units.size(), error);
    if (error) return {0, std::move(error)};
    // Ctrl-Z takes what came before it in the same read, and drops the
    // rest; alone at its start, it is the end of the input.
    const std::size_t count = static_cast<std::size_t>(
        std::find(units.data(), units.data() + got, u'\x1a') - units.data());
    if (got == 0 || count == 0) {
      std::string rest;
      converter_.finish(rest);
      if (carriage_return_) rest += '\r';
      carriage_return_ = false;
      ready_ = std::move(rest);
      ended_ = true;
      continue;
    }
    std::string text;
    converter_.convert(units.data(), count, text);
    append_lines(text, carriage_return_, ready_);
  }
  const std::size_t size = std::min(capacity, ready_.size() - next_);
  ready_.copy(buffer, size, next_);
  next_ += size;
  return {size, std::nullopt};
}

std::optional<io_error> unicode_source::decide() {
  if (by_block_) return decide_by_block();
  // The undecided bytes wait in `ready_`; each is read as soon as it comes,
  // and the form is known by the second byte at the latest (the third for
  // a UTF-8 mark), so that no first line, which a line end ends, is held
  // back for a mark it cannot be.
  static constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  while (form_ == form::undecided) {
    bool could_be_a_mark = false;
    for (std::string_view mark : kMarks) {
      if (mark.substr(0, ready_.size()) != ready_) continue;
      if (ready_.size() < mark.size()) {
        could_be_a_mark = true;
        continue;
      }
      ready_.clear();
      form_ = mark == kMarks[0] ? form::bytes : mark == kMarks[1] ? form::utf16le : form::utf16be;
      known_ = true;
      break;
    }
    if (form_ != form::undecided) break;
    // UTF-16 without a mark shows in its first two bytes; one byte alone
    // may still be the first half of such a unit.
    if (ready_.size() == 1) could_be_a_mark = true;
    if (ready_.size() == 2 && (ready_[0] == '\0') != (ready_[1] == '\0')) {
      form_ = ready_[0] == '\0' ? form::utf16be : form::utf16le;
      known_ = true;
      const std::string first = std::move(ready_);
      ready_.clear();
      add_utf16(first.data(), first.size());
      break;
    }
    if (!could_be_a_mark) {
      // The bytes read so far are the input's first text.
      form_ = form::bytes;
      std::string first;
      first.swap(ready_);
      add(first);
      break;
    }
    char byte = 0;
    source_read got = bytes_.read(&byte, 1);
    if (got.error) return std::move(got.error);
    if (got.size == 0) {
      // The input ended inside what could have been a mark.
      form_ = form::bytes;
      std::string first;
      first.swap(ready_);
      add(first);
      if (carriage_return_) ready_ += '\r';
      carriage_return_ = false;
      ended_ = true;
      break;
    }
    ready_ += byte;
  }
  return std::nullopt;
}

std::optional<bool> utf16_by_block(std::string_view block) {
  std::size_t odd = 0, even = 0;
  for (std::size_t k = 0; k < block.size(); ++k) {
    if (block[k] != '\0') continue;
    ++(k % 2 == 1 ? odd : even);
  }
  const std::size_t nuls = odd + even;
  if (nuls == 0 || nuls * 8 < block.size()) return std::nullopt;
  if (odd * 4 >= nuls * 3) return true;
  if (even * 4 >= nuls * 3) return false;
  return std::nullopt;
}

std::optional<io_error> unicode_source::decide_by_block() {
  std::string block;
  while (block.size() < kDecisionBlock) {
    source_read got =
        bytes_.read(raw_.data(), std::min(raw_.size(), kDecisionBlock - block.size()));
    if (got.error) return std::move(got.error);
    if (got.size == 0) break;
    block.append(raw_.data(), got.size);
  }
  const auto starts = [&](std::string_view mark) {
    return block.compare(0, mark.size(), mark) == 0;
  };
  known_ = true;
  if (starts("\xEF\xBB\xBF")) {
    form_ = form::bytes;
    add(block.substr(3));
  } else if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    form_ = block[0] == '\xFF' ? form::utf16le : form::utf16be;
    add_utf16(block.data() + 2, block.size() - 2);
  } else if (const std::optional<bool> little = utf16_by_block(block)) {
    form_ = *little ? form::utf16le : form::utf16be;
    add_utf16(block.data(), block.size());
  } else {
    form_ = form::bytes;
    known_ = false;
    add(block);
  }
  return std::nullopt;
}

void unicode_source::add(const std::string& text) {
  if (form_ != form::bytes) {
    append_lines(text, carriage_return_, ready_);
    return;
  }
  if (ends_ == line_ends::as_they_are) {
    ready_ += text;
    return;
  }
  const std::size_t ctrl_z = text.find(kCtrlZ);
  append_lines(std::string_view(text).substr(0, ctrl_z), carriage_return_, ready_);
  if (ctrl_z != std::string::npos) {
    if (carriage_return_) ready_ += '\r';
    carriage_return_ = false;
    ended_ = true;
  }
}

std::optional<io_error> unicode_source::fill() {
  source_read got = bytes_.read(raw_.data(), raw_.size());
  if (got.error) return std::move(got.error);
  if (got.size == 0) {
    std::string rest;
    if (odd_byte_ >= 0) rest += kNotText;
    odd_byte_ = -1;
    converter_.finish(rest);
    append_lines(rest, carriage_return_, ready_);
    if (carriage_return_) ready_ += '\r';
    carriage_return_ = false;
    ended_ = true;
    return std::nullopt;
  }
  if (form_ == form::bytes) {
    add(std::string(raw_.data(), got.size));
    return std::nullopt;
  }
  add_utf16(raw_.data(), got.size);
  return std::nullopt;
}

void unicode_source::add_utf16(const char* data, std::size_t size) {
  // Pairs of bytes, the first of a pair perhaps left from the read before.
  std::u16string units;
  units.reserve(size / 2 + 1);
  for (std::size_t k = 0; k < size; ++k) {
    const auto byte = static_cast<unsigned char>(data[k]);
    if (odd_byte_ < 0) {
      odd_byte_ = byte;
      continue;
    }
    const auto first = static_cast<unsigned>(odd_byte_);
    odd_byte_ = -1;
    units +=
        static_cast<char16_t>(form_ == form::utf16le ? first | (byte << 8) : (first << 8) | byte);
  }
  std::string text;
  converter_.convert(units.data(), units.size(), text);
  add(text);
}

source_read unicode_source::read(char* buffer, std::size_t capacity) {
  if (form_ == form::undecided) {
    if (auto error = decide()) return {0, std::move(error)};
  }
  while (next_ == ready_.size()) {
    ready_.clear();
    next_ = 0;
    if (ended_) return {0, std::nullopt};
    // Bytes as they are go straight through.
    if (form_ == form::bytes && ends_ == line_ends::as_they_are)
      return bytes_.read(buffer, capacity);
    if (auto error = fill()) return {0, std::move(error)};
  }
  const std::size_t size = std::min(capacity, ready_.size() - next_);
  ready_.copy(buffer, size, next_);
  next_ += size;
  return {size, std::nullopt};
}

}  // namespace dass42
