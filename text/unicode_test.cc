#include "text/unicode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/text_doubles.h"

namespace dass42 {
namespace {

const std::string kFffd(kReplacementUtf8);
// What stands for UTF-16 that is no text, for the reader to replace.
const std::string kNot(1, kNotText);

// Everything `source` gives, read `chunk` bytes at a time.
std::string read_all(char_source& source, std::size_t chunk = 64 * 1024) {
  std::string text;
  std::vector<char> buffer(chunk);
  for (;;) {
    const source_read got = source.read(buffer.data(), buffer.size());
    EXPECT_FALSE(got.error.has_value());
    if (got.size == 0) return text;
    text.append(buffer.data(), got.size);
  }
}

// `text` in UTF-16, little-endian (or big-endian) bytes.
std::string utf16_bytes(const std::u16string& text, bool little_endian = true) {
  std::string bytes;
  for (char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little_endian ? low : high;
    bytes += little_endian ? high : low;
  }
  return bytes;
}

// `text` converted by a new `Converter` in two pieces, cut at `split`.
template <class Converter, class Out, class In>
Out converted_in_two(const In& text, std::size_t split) {
  Converter converter;
  Out out;
  converter.convert(text.data(), split, out);
  converter.convert(text.data() + split, text.size() - split, out);
  converter.finish(out);
  return out;
}

TEST(Utf16ToUtf8Test, ConvertsInPiecesSplitAnywhere) {
  struct conversion_case {
    const char* what;
    std::u16string units;
    std::string utf8;
  };
  const conversion_case cases[] = {
      {"ASCII", u"Ann 1 2", "Ann 1 2"},
      {"the edges of each form's length",
       std::u16string{char16_t(0x7F), char16_t(0x80), char16_t(0x7FF), char16_t(0x800),
                      char16_t(0xFFFF)},
       "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {"two-byte, three-byte and four-byte forms", u"Jos\u00e9 \u0141ukasz \u4e2d\u6587 \U0001F600",
       kJose + " " + kLukasz + " " + kChinese + " " + kEmoji},
      {"a high surrogate alone", std::u16string(u"a") + char16_t(0xD83D) + u"b", "a" + kNot + "b"},
      {"a low surrogate alone", std::u16string(u"a") + char16_t(0xDE00) + u"b", "a" + kNot + "b"},
      {"two high surrogates", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
       kNot + kEmoji},
      {"a high surrogate at the very end", std::u16string(u"a") + char16_t(0xD83D), "a" + kNot},
      // The edges of the surrogate ranges.
      {"U+10000, the first pair", std::u16string{char16_t(0xD800), char16_t(0xDC00)},
       "\xF0\x90\x80\x80"},
      {"U+10FFFF, the last pair", std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)},
       "\xF4\x8F\xBF\xBF"},
      {"U+D7FF and U+E000 around the surrogates",
       std::u16string{char16_t(0xD7FF), char16_t(0xE000)}, "\xED\x9F\xBF\xEE\x80\x80"},
      {"D800 alone", std::u16string{u'a', char16_t(0xD800), u'b'}, "a" + kNot + "b"},
      {"DBFF alone", std::u16string{u'a', char16_t(0xDBFF), u'b'}, "a" + kNot + "b"},
      {"DC00 alone", std::u16string{u'a', char16_t(0xDC00), u'b'}, "a" + kNot + "b"},
      {"DFFF alone", std::u16string{u'a', char16_t(0xDFFF), u'b'}, "a" + kNot + "b"},
  };
  for (const conversion_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t split = 0; split <= c.units.size(); ++split) {
      EXPECT_EQ((converted_in_two<utf16_to_utf8, std::string>(c.units, split)), c.utf8)
          << "split at " << split;
    }
  }
}

TEST(Utf8ToUtf16Test, ConvertsInPiecesSplitAnywhereAndReplacesWhatIsNotUtf8) {
  struct conversion_case {
    const char* what;
    std::string utf8;
    std::u16string units;
  };
  const char16_t r = 0xFFFD;
  const conversion_case cases[] = {
      {"the names", kJose + kLukasz + kChinese + kEmoji,
       u"Jos\u00e9\u0141ukasz\u4e2d\u6587\U0001F600"},
      {"Windows-1252 bytes", "Jos\xE9 caf\xE9!", std::u16string(u"Jos") + r + u" caf" + r + u"!"},
      {"a cut sequence before ASCII",
       "\xE4\xB8"
       "a",
       std::u16string{r, u'a'}},
      {"a cut sequence at the end", "a\xF0\x9F\x98", std::u16string{u'a', r}},
      {"a lone continuation byte",
       "a\x80"
       "b",
       std::u16string{u'a', r, u'b'}},
      {"an overlong form", "\xC0\xAF\xE0\x80\xAF", std::u16string(5, r)},
      {"a surrogate in UTF-8", "\xED\xA0\x80", std::u16string(3, r)},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::u16string(4, r)},
      {"the largest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      // Each side of the edge between one unit and a pair.
      {"U+FFFF, the last of one unit", "\xEF\xBF\xBF", std::u16string(1, char16_t(0xFFFF))},
      {"U+10000, the first of a pair", "\xF0\x90\x80\x80",
       std::u16string{char16_t(0xD800), char16_t(0xDC00)}},
  };
  for (const conversion_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t split = 0; split <= c.utf8.size(); ++split) {
      EXPECT_EQ((converted_in_two<utf8_to_utf16, std::u16string>(c.utf8, split)), c.units)
          << "split at " << split;
    }
  }
}

// A console that gives its UTF-16 in the pieces it is given.
class scripted_console : public utf16_source {
 public:
  explicit scripted_console(std::vector<std::u16string> reads) : reads_(std::move(reads)) {}
  std::size_t read(char16_t* units, std::size_t capacity, std::optional<io_error>&) override {
    if (next_ == reads_.size()) return 0;
    const std::u16string& piece = reads_[next_++];
    const std::size_t size = std::min(capacity, piece.size());
    std::copy(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(size), units);
    return size;
  }

 private:
  std::vector<std::u16string> reads_;
  std::size_t next_ = 0;
};

TEST(ConsoleTextTest, GivesUtf8LinesAsTextModeReadsThem) {
  struct console_case {
    const char* what;
    std::u16string typed;
    std::string read;
  };
  const console_case cases[] = {
      {"the names", u"Jos\u00e9 \u0141ukasz\r\n\u4e2d\u6587 \U0001F600\r\n",
       kJose + " " + kLukasz + "\n" + kChinese + " " + kEmoji + "\n"},
      {"a CR alone", u"a\rb\r\n", "a\rb\n"},
      {"a CR at the very end", u"a\r", "a\r"},
      {"Ctrl-Z at the start of a line ends the input", u"1\r\n\x1a\r\n2\r\n", "1\n"},
  };
  for (const console_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each line as one read, as a console gives it, cut once more anywhere.
    for (std::size_t split = 0; split <= c.typed.size(); ++split) {
      SCOPED_TRACE("split at " + std::to_string(split));
      std::vector<std::u16string> reads;
      std::size_t start = 0;
      for (std::size_t at = 0; at < c.typed.size(); ++at) {
        if (at + 1 == split || c.typed[at] == u'\n' || at + 1 == c.typed.size()) {
          reads.push_back(c.typed.substr(start, at + 1 - start));
          start = at + 1;
        }
      }
      scripted_console console(reads);
      console_text text(console);
      EXPECT_EQ(read_all(text, 3), c.read);
    }
  }
}

// What a console gave and was not yet read, a CR waiting for its LF
// included, is forgotten; what is typed after is read as typed.
TEST(ConsoleTextTest, ForgetsWhatItHolds) {
  scripted_console console({u"Ann\r", u"Bo\r\n"});
  console_text text(console);
  char first[3] = {};
  EXPECT_EQ(text.read(first, 3).size, 3u);
  text.forget_pending();
  EXPECT_EQ(read_all(text, 3), "Bo\n");
}

// Ctrl-Z after text on a line gives that text and drops the rest of the
// line; the console is read on after it, as the C runtime reads it.
TEST(ConsoleTextTest, CtrlZAfterTextDropsTheRestOfTheLine) {
  scripted_console console({u"Ann\x1a more\r\n", u"Smith\r\n", u"\x1a\r\n", u"never\r\n"});
  console_text text(console);
  EXPECT_EQ(read_all(text), "AnnSmith\n");
}

TEST(UnicodeSourceTest, ByteOrderMarkDecidesHowTheInputIsRead) {
  const std::string names = kJose + " " + kLukasz + "\n" + kChinese + "\n";
  const std::u16string names16 = u"Jos\u00e9 \u0141ukasz\r\n\u4e2d\u6587\r\n";
  struct mark_case {
    const char* what;
    std::string input;
    std::string read;
  };
  const mark_case cases[] = {
      {"no mark", names, names},
      {"UTF-8 mark", "\xEF\xBB\xBF" + names, names},
      {"UTF-16 LE mark", "\xFF\xFE" + utf16_bytes(names16), names},
      {"UTF-16 BE mark", "\xFE\xFF" + utf16_bytes(names16, false), names},
      {"UTF-16 LE with a 0x1A byte", "\xFF\xFE" + utf16_bytes(u"\u1a00 1"), "\xE1\xA8\x80 1"},
      {"UTF-16 with an odd last byte", "\xFF\xFE" + utf16_bytes(u"ab") + "c", "ab" + kNot},
      {"UTF-16 with an odd last NUL", "\xFF\xFE" + utf16_bytes(u"ab") + std::string(1, '\0'),
       "ab" + kNot},
      {"UTF-16 at the edges of two and three bytes",
       "\xFF\xFE" + utf16_bytes(u"\u07ff\u0800\uffff"), "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {"UTF-16 with unpaired surrogates",
       "\xFF\xFE" + utf16_bytes(std::u16string{u'a', char16_t(0xDE00), u'b', char16_t(0xD83D)}),
       "a" + kNot + "b" + kNot},
      {"a UTF-8 mark alone", "\xEF\xBB\xBF", ""},
      {"a UTF-16 mark alone", "\xFF\xFE", ""},
      {"the start of a mark alone", "\xEF\xBB", "\xEF\xBB"},
      {"the start of a mark, then text",
       "\xEF\xBB"
       "a",
       "\xEF\xBB"
       "a"},
      {"a mark that is not at the start", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"UTF-16 LE without a mark", utf16_bytes(names16), names},
      {"UTF-16 BE without a mark", utf16_bytes(names16, false), names},
      {"UTF-16 LE without a mark, one character", utf16_bytes(u"\u00e9"), kJose.substr(3)},
      {"a NUL after two bytes is not UTF-16", std::string("An\0", 3), std::string("An\0", 3)},
      {"two NULs are not UTF-16", std::string("\0\0a", 3), std::string("\0\0a", 3)},
      {"one byte alone", "a", "a"},
      {"a NUL alone", std::string(1, '\0'), std::string(1, '\0')},
      {"a CR alone in bytes", "a\r\nb\r", "a\r\nb\r"},
      {"empty", "", ""},
  };
  for (const mark_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
      SCOPED_TRACE("source reads of " + std::to_string(chunk));
      string_source bytes(c.input, chunk);
      unicode_source text(bytes);
      EXPECT_EQ(read_all(text, 5), c.read);
    }
  }
}

// A regular file is decided by its first block: UTF-16 without a mark
// whatever its first letter, by where its NULs stand, in either order; a
// UTF-8 file with a stray NUL stays UTF-8; a mark still decides first. A
// pipe keeps the rule of the first two bytes.
TEST(UnicodeSourceTest, RegularFileDecidedByItsFirstBlock) {
  std::u16string answers;
  for (int k = 0; k < 42; ++k) answers += u"1 ";
  struct block_case {
    const char* what;
    std::u16string text;
  };
  const std::vector<block_case> texts = {
      {"Greek", u"Γιώργος Smith 19/12/2026\n" + answers},
      {"Chinese with U+4E00 and U+3000", u"一　王 Smith 19/12/2026\n" + answers},
      {"U+3000 first", u"　一 Lee 1/1/2027\n" + answers},
      {"a name of U+0100", u"ĀĀ Lee 1/1/2027\n" + answers},
      {"ASCII", u"Ann Lee 1/1/2027\n" + answers},
  };
  for (const block_case& c : texts) {
    SCOPED_TRACE(c.what);
    std::string expected;
    utf16_to_utf8 converter;
    converter.convert(c.text.data(), c.text.size(), expected);
    for (bool little : {true, false}) {
      SCOPED_TRACE(little ? "little-endian" : "big-endian");
      const std::string bytes = utf16_bytes(c.text, little);
      EXPECT_EQ(utf16_by_block(bytes), std::optional<bool>(little));
      for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, SIZE_MAX}) {
        string_source file(bytes, chunk);
        unicode_source text(file, line_ends::as_they_are, text_start::regular_file);
        EXPECT_EQ(read_all(text, 5), expected);
        EXPECT_TRUE(text.encoding_known());
      }
    }
  }
  // UTF-8 with one NUL, and text with NULs at both parities alike, stay
  // bytes; a mark is a mark.
  const std::string stray = "Ann Lee 1/1/2027\n1 2\0 3\n";
  EXPECT_EQ(utf16_by_block(stray), std::nullopt);
  EXPECT_EQ(utf16_by_block(std::string("a\0\0b\0\0", 6)), std::nullopt);
  EXPECT_EQ(utf16_by_block(""), std::nullopt);
  // The edges of the rule, in a block of 16 bytes: at least one byte in
  // eight NUL (2 of 16), and at least three quarters of them (3 of 4) at
  // one parity.
  const auto block_of = [](std::initializer_list<std::size_t> nuls) {
    std::string block(16, 'x');
    for (std::size_t at : nuls) block[at] = '\0';
    return block;
  };
  EXPECT_EQ(utf16_by_block(block_of({1, 3})), std::optional<bool>(true));
  EXPECT_EQ(utf16_by_block(block_of({0, 2})), std::optional<bool>(false));
  EXPECT_EQ(utf16_by_block(block_of({1})), std::nullopt);
  EXPECT_EQ(utf16_by_block(block_of({1, 3, 5, 0})), std::optional<bool>(true));
  EXPECT_EQ(utf16_by_block(block_of({0, 2, 4, 1})), std::optional<bool>(false));
  EXPECT_EQ(utf16_by_block(block_of({1, 3, 0, 2})), std::nullopt);
  // The first 64 KiB alone decide, however the reads cut the file: one
  // byte in eight NUL there, and none in what follows.
  std::string edge(2 * 65536, 'x');
  for (std::size_t at = 1; at < 65536; at += 8) edge[at] = '\0';
  for (std::size_t chunk : {std::size_t{7}, std::size_t{65535}, SIZE_MAX}) {
    SCOPED_TRACE(chunk);
    string_source edge_file(edge, chunk);
    unicode_source edge_text(edge_file, line_ends::as_they_are, text_start::regular_file);
    char first = 0;
    EXPECT_EQ(edge_text.read(&first, 1).size, 1u);
    EXPECT_TRUE(edge_text.encoding_known());
  }
  string_source file(stray);
  unicode_source text(file, line_ends::as_they_are, text_start::regular_file);
  EXPECT_EQ(read_all(text, 5), stray);
  EXPECT_FALSE(text.encoding_known());
  const std::string marked = "\xEF\xBB\xBF" + kJose;
  string_source marked_file(marked);
  unicode_source marked_text(marked_file, line_ends::as_they_are, text_start::regular_file);
  EXPECT_EQ(read_all(marked_text, 5), kJose);
  EXPECT_TRUE(marked_text.encoding_known());
  string_source be_file("\xFE\xFF" + utf16_bytes(u"\u4e00", false));
  unicode_source be_text(be_file, line_ends::as_they_are, text_start::regular_file);
  EXPECT_EQ(read_all(be_text, 5), "\xE4\xB8\x80");
  // Through a pipe the first two bytes alone decide, since reading ahead
  // there could wait for bytes not yet typed: Greek first, "93 03", has no
  // NUL in them and is read as bytes.
  string_source pipe(utf16_bytes(u"\u0393a"));
  unicode_source piped(pipe);
  EXPECT_EQ(read_all(piped, 5), std::string("\x93\x03"
                                            "a\0",
                                            4));
}

// What was typed ahead is forgotten through every layer: the text the
// source converted and did not hand out yet, and what its own source holds.
TEST(UnicodeSourceTest, ForgetsWhatItHoldsAndPassesTheWordOn) {
  class forgetting_source : public string_source {
   public:
    using string_source::string_source;
    void forget_pending() override { ++forgotten; }
    int forgotten = 0;
  };
  // After the mark, one read of the source gives "ab" in UTF-16, the next "cd".
  forgetting_source bytes("\xFF\xFE" + utf16_bytes(u"ab") + utf16_bytes(u"cd"), 4);
  unicode_source text(bytes);
  char first = 0;
  ASSERT_EQ(text.read(&first, 1).size, 1u);
  EXPECT_EQ(first, 'a');
  text.forget_pending();
  EXPECT_EQ(bytes.forgotten, 1);
  EXPECT_EQ(read_all(text), "cd");
  // Before the start is decided there is nothing to forget.
  forgetting_source fresh("ab");
  unicode_source undecided(fresh);
  undecided.forget_pending();
  EXPECT_EQ(fresh.forgotten, 0);
  EXPECT_EQ(read_all(undecided), "ab");
}

// On Windows, bytes are read as its text mode reads them: CR LF as LF and
// Ctrl-Z as the end, while UTF-16 is read whole.
TEST(UnicodeSourceTest, TextModeLineEndsAndCtrlZ) {
  struct text_mode_case {
    const char* what;
    std::string input;
    std::string read;
  };
  const text_mode_case cases[] = {
      {"CR LF", "Ann\r\nSmith\r\n\r\n", "Ann\nSmith\n\n"},
      {"a CR alone", "a\rb\r", "a\rb\r"},
      {"Ctrl-Z ends the input",
       "1 2\r\n\x1a"
       "3 4\r\n",
       "1 2\n"},
      {"a UTF-8 mark and CR LF",
       "\xEF\xBB\xBF"
       "a\r\n",
       "a\n"},
      {"UTF-16 with a 0x1A byte", "\xFF\xFE" + utf16_bytes(u"\u001a\u1a1a\r\n"),
       "\x1a\xE1\xA8\x9A\n"},
  };
  for (const text_mode_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, SIZE_MAX}) {
      SCOPED_TRACE("source reads of " + std::to_string(chunk));
      string_source bytes(c.input, chunk);
      unicode_source text(bytes, line_ends::crlf);
      EXPECT_EQ(read_all(text, 4), c.read);
    }
  }
}

// A short first line is handed on as soon as it is read: the program does
// not wait for bytes a mark would need.
// Which inputs are known to be Unicode by their start, and so are never
// read as a legacy code page; a console's text keeps a U+FEFF at its start.
TEST(UnicodeSourceTest, EncodingIsKnownFromTheStartOrTheConsole) {
  struct start_case {
    const char* what;
    std::string input;
    text_start start;
    bool known;
    std::string read;
  };
  const start_case cases[] = {
      {"bytes", "Jos\xE9\n", text_start::file, false, "Jos\xE9\n"},
      {"a UTF-8 mark", "\xEF\xBB\xBFJos\xE9\n", text_start::file, true, "Jos\xE9\n"},
      {"UTF-16 without a mark", utf16_bytes(u"Ann\n"), text_start::file, true, "Ann\n"},
      {"a console's U+FEFF", "\xEF\xBB\xBF" + kJose, text_start::console, true,
       "\xEF\xBB\xBF" + kJose},
  };
  for (const start_case& c : cases) {
    SCOPED_TRACE(c.what);
    string_source bytes(c.input);
    unicode_source text(bytes, line_ends::as_they_are, c.start);
    EXPECT_EQ(read_all(text), c.read);
    EXPECT_EQ(text.encoding_known(), c.known);
  }
}

// A word made valid UTF-8: kept when it is; otherwise each ill-formed piece
// becomes U+FFFD and the replacement is told.
// The edges of well-formed UTF-8, as the check, the replacement and the
// conversion to UTF-16 all decide them: bytes that start no sequence,
// second bytes just outside the ranges of E0, ED, F0 and F4, sequences cut
// at the end, and one bad byte at each place of an eight-byte block.
TEST(ValidUtf8Test, EdgesOfWellFormedUtf8) {
  struct edge {
    std::string bytes;
    bool valid;
  };
  std::vector<edge> edges = {
      {"\xC0\x80", false},
      {"\xC1\xBF", false},
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xE0\x80\x80", false},
      {"\xE0\x9F\xBF", false},
      {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},
      {"\xED\xA0\x80", false},
      {"\xED\xBF\xBF", false},
      {"\xEE\x80\x80", true},
      {"\xF0\x80\x80\x80", false},
      {"\xF0\x8F\xBF\xBF", false},
      {"\xF0\x90\x80\x80", true},
      {"\xF3\xBF\xBF\xBF", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xF4\x90\x80\x80", false},
      {"\xF4\xBF\xBF\xBF", false},
      {"\xE2\x82", false},
      {"\xF0\x9F\x98", false},
      {"\xC3", false},
      {"\x80", false},
  };
  for (int byte = 0xF5; byte <= 0xFF; ++byte) edges.push_back({std::string(1, char(byte)), false});
  // A bad byte at each of the eight places of an ASCII block, with ASCII
  // around it, for the scan that takes eight bytes at a time.
  for (std::size_t place = 0; place < 8; ++place) {
    std::string block = "abcdefghijklmnop";
    block[place] = '\xC9';
    edges.push_back({block, false});
    block[place] = '\x7F';
    edges.push_back({block, true});
  }
  for (const edge& e : edges) {
    SCOPED_TRACE(testing::PrintToString(e.bytes));
    EXPECT_EQ(is_valid_utf8(e.bytes), e.valid);
    bool replaced = false;
    const std::string valid = valid_utf8(e.bytes, replaced);
    EXPECT_EQ(replaced, !e.valid);
    EXPECT_EQ(valid == e.bytes, e.valid);
    EXPECT_TRUE(is_valid_utf8(valid));
    utf8_to_utf16 converter;
    std::u16string units;
    converter.convert(e.bytes.data(), e.bytes.size(), units);
    converter.finish(units);
    EXPECT_EQ(units.find(char16_t{0xFFFD}) == std::u16string::npos, e.valid);
  }
}

TEST(ValidUtf8Test, ReplacesWhatIsNotUtf8) {
  struct word_case {
    const char* what;
    std::string word;
    std::string valid;
  };
  const word_case cases[] = {
      {"ASCII", "Ann", "Ann"},
      {"UTF-8", kJose + kChinese + kEmoji, kJose + kChinese + kEmoji},
      {"a typed U+FFFD", kFffd, kFffd},
      {"Windows-1252", "Jos\xE9", "Jos" + kFffd},
      {"CP437", "Jos\x82", "Jos" + kFffd},
      {"a cut sequence", "\xE4\xB8", kFffd},
      {"a stray byte in UTF-8", kJose + "\xFF" + kJose, kJose + kFffd + kJose},
      {"an encoded surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"an overlong form", "\xC0\xAF", kFffd + kFffd},
      // One U+FFFD for each longest start of a sequence, then what follows.
      {"a cut three-byte start before ASCII", "\xE2\x82X", kFffd + "X"},
      {"a cut four-byte start before ASCII", "\xF0\x9F\x98X", kFffd + "X"},
      {"a cut four-byte start before UTF-8", "\xF0\x9F" + kJose, kFffd + kJose},
  };
  for (const word_case& c : cases) {
    SCOPED_TRACE(c.what);
    bool replaced = false;
    EXPECT_EQ(valid_utf8(c.word, replaced), c.valid);
    EXPECT_EQ(replaced, c.word != c.valid);
  }
}

TEST(UnicodeSourceTest, FirstLineIsNotHeldBackForAMark) {
  // Two bytes tell UTF-16 without a mark from bytes: a line of one
  // character and its line end is handed on whole, with no read beyond it,
  // which would wait for a line not typed yet.
  counting_source bytes("A\n", 0);
  unicode_source text(bytes);
  char buffer[16];
  const source_read got = text.read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, got.size), "A\n");
  EXPECT_EQ(bytes.reads, 2);
}

}  // namespace
}  // namespace dass42
