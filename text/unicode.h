// Text in the forms the program meets it, turned into the UTF-8 it keeps
// inside and back: UTF-16 from an answer file or the Windows console, and
// UTF-16 for the Windows console's screen. Each converter takes its text in
// pieces of any size, as reads and writes deliver it.
#ifndef DASS42_TEXT_UNICODE_H_
#define DASS42_TEXT_UNICODE_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/input.h"

namespace dass42 {

// U+FFFD, which stands for every piece of text that cannot be converted.
inline constexpr char32_t kReplacement = 0xFFFD;

// U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The byte that stands, in text converted from UTF-16, for a piece that is
// no text (a surrogate without its partner, an odd last byte): a byte that
// is not UTF-8, so that what makes the text valid replaces it with U+FFFD
// and says so, as it does for UTF-8 that is not.
inline constexpr char kNotText = '\xFF';

// Appends the UTF-8 form of `code_point` to `out`.
void append_utf8(char32_t code_point, std::string& out);

// True when `bytes` are well-formed UTF-8, in one pass that copies nothing.
bool is_valid_utf8(std::string_view bytes);

// `bytes` as valid UTF-8: as they are when they are; otherwise with each
// longest start of a sequence that is not well-formed replaced by U+FFFD,
// as Unicode advises, and `replaced` set.
std::string valid_utf8(std::string_view bytes, bool& replaced);

// Text in a legacy code page, turned into UTF-8, for a word of the input
// that is not UTF-8: on Windows, the ANSI code page of a file that Notepad
// saved as "ANSI".
class legacy_decoder {
 public:
  virtual ~legacy_decoder() = default;

  // Appends `bytes` to `out` as UTF-8, decoded from the code page; returns
  // false, having appended nothing, when it cannot.
  virtual bool decode(std::string_view bytes, std::string& out) const = 0;
};

// UTF-16 to UTF-8. A high surrogate at the end of one piece waits for the
// next; a surrogate without its partner becomes `kNotText`.
class utf16_to_utf8 {
 public:
  // Appends the UTF-8 of `units` to `out`.
  void convert(const char16_t* units, std::size_t count, std::string& out);

  // At the end of the text: appends `kNotText` for a high surrogate still
  // waiting for its partner.
  void finish(std::string& out);

 private:
  char16_t waiting_ = 0;
};

// UTF-8 to UTF-16. A sequence cut at the end of one piece waits for the
// next; every byte that does not belong to a well-formed sequence becomes
// U+FFFD, one for each longest start of a sequence, as Unicode advises.
class utf8_to_utf16 {
 public:
  // Appends the UTF-16 of `bytes` to `out`.
  void convert(const char* bytes, std::size_t count, std::u16string& out);

  // At the end of the text: appends U+FFFD for a sequence cut short.
  void finish(std::u16string& out);

 private:
  // Handles one byte; false when it could not continue the sequence
  // waiting, which has been replaced, so the byte must be handled again.
  bool take(unsigned char byte, std::u16string& out);

  char32_t code_point_ = 0;
  int needed_ = 0;               // continuation bytes still to come
  unsigned char lowest_ = 0x80;  // the range the next one must lie in
  unsigned char highest_ = 0xBF;
};

// Where UTF-16 text comes from, a piece at a time: the Windows console.
class utf16_source {
 public:
  virtual ~utf16_source() = default;

  // Reads at most `capacity` code units into `units`: whatever one read
  // gives, 0 at end of input, or the failure in `error`.
  [[nodiscard]] virtual std::size_t read(char16_t* units, std::size_t capacity,
                                         std::optional<io_error>& error) = 0;
};

// What a Windows console gives, as the program reads it: UTF-8, a line end
// (CR LF) as one LF, and Ctrl-Z as the end of the input, taking only what
// came before it, as the C runtime's text mode reads a console.
class console_text : public char_source {
 public:
  explicit console_text(utf16_source& console) : console_(console) {}
  source_read read(char* buffer, std::size_t capacity) override;
  void forget_pending() override {
    ready_.clear();
    next_ = 0;
    carriage_return_ = false;
  }

 private:
  utf16_source& console_;
  utf16_to_utf8 converter_;
  std::string ready_;  // converted and not handed out yet
  std::size_t next_ = 0;
  bool carriage_return_ = false;  // a CR that waits to see if LF follows
  bool ended_ = false;
};

// How the bytes of an input that is not a console arrive.
enum class line_ends {
  as_they_are,  // every byte as it is
  crlf,         // as the C runtime's text mode reads them on Windows: CR LF
                // as LF, and Ctrl-Z (0x1A) as the end of the input
};

// Where the input comes from, as far as its start goes.
enum class text_start {
  file,          // a pipe or a terminal: its first bytes may be a mark, and
                 // UTF-16 without one shows in its first two
  regular_file,  // a regular file, which can be read ahead without waiting:
                 // its first block decides, as `utf16_by_block` says
  console,       // Windows console text, Unicode already: nothing at its start
                 // is a mark, and a U+FEFF there is a character like any other
};

// The input's start decides how the rest is read: after a UTF-8 byte-order
// mark, the bytes that follow; after a UTF-16 one (little- or big-endian),
// or a first pair of bytes of which one is NUL and the other not (UTF-16
// without a mark: no typed text starts with a NUL), the whole input
// converted to UTF-8, CR LF as LF, with `kNotText` for an unpaired surrogate
// or an odd last byte; otherwise the bytes as they are. `ends` says how the
// bytes of UTF-8 and unmarked input arrive.
class unicode_source : public char_source {
 public:
  explicit unicode_source(char_source& bytes, line_ends ends = line_ends::as_they_are,
                          text_start start = text_start::file)
      : bytes_(bytes), ends_(ends), by_block_(start == text_start::regular_file) {
    if (start == text_start::console) {
      form_ = form::bytes;
      known_ = true;
    }
  }
  source_read read(char* buffer, std::size_t capacity) override;
  void forget_pending() override {
    if (form_ == form::undecided) return;
    ready_.clear();
    next_ = 0;
    bytes_.forget_pending();
  }

  // True once the input is known to be Unicode by its start: a console, a
  // mark, or UTF-16. Bytes without a mark may be in a legacy code page.
  bool encoding_known() const { return known_; }

 private:
  enum class form { undecided, bytes, utf16le, utf16be };

  // Reads the first bytes until the mark, or its absence, is known.
  std::optional<io_error> decide();
  // Reads the first block of a regular file and decides by it.
  std::optional<io_error> decide_by_block();
  // Reads and converts until something is ready, or the input ends.
  std::optional<io_error> fill();
  // Adds `text` to what is ready, with the line ends of `form_`.
  void add(const std::string& text);
  // Converts `size` bytes of UTF-16 in the order of `form_` and adds them.
  void add_utf16(const char* data, std::size_t size);

  char_source& bytes_;
  line_ends ends_;
  form form_ = form::undecided;
  std::array<char, input::kWindowSize> raw_;  // left unset: only what a read wrote is used
  std::string ready_;
  std::size_t next_ = 0;
  int odd_byte_ = -1;  // the first byte of a UTF-16 unit cut by a read
  utf16_to_utf8 converter_;
  bool carriage_return_ = false;  // a CR that waits to see if LF follows
  bool ended_ = false;
  bool known_ = false;
  bool by_block_ = false;
};

// How much of a regular file decides whether it is UTF-16 without a mark.
inline constexpr std::size_t kDecisionBlock = 64 * 1024;

// Whether `block`, the start of a regular file without a mark, is UTF-16,
// and in which order: at least one byte in eight is NUL, and at least three
// quarters of the NULs stand at one parity, odd positions for
// little-endian, even ones for big-endian. The ASCII answers and spaces of
// an answer file put their NULs at one parity, so a name whose characters
// put NULs at the other is still decided right, and a UTF-8 file with a
// stray NUL stays UTF-8. Nothing when it is not UTF-16; true for
// little-endian.
std::optional<bool> utf16_by_block(std::string_view block);

// The code page `system` (none when null), used only while `text` is not
// known to be Unicode: for words of an input that is neither a console nor
// marked.
class unmarked_code_page : public legacy_decoder {
 public:
  unmarked_code_page(const unicode_source& text, const legacy_decoder* system)
      : text_(text), system_(system) {}
  bool decode(std::string_view bytes, std::string& out) const override;

 private:
  const unicode_source& text_;
  const legacy_decoder* system_;
};

}  // namespace dass42

#endif  // DASS42_TEXT_UNICODE_H_
